#pragma once
// Work the first page does not need (history upkeep, the update reminder) waits until the
// process's first page has loaded, so that it never holds up the engine's start. A first
// page that takes long does not hold the work back for more than kLongestWaitMs.
#include <QList>
#include <QObject>
#include <functional>

namespace tw::browser {

class AfterFirstPage : public QObject {
public:
    static constexpr int kLongestWaitMs = 3000;

    // Runs `task` once the first page has loaded; at once when it already has (and when
    // there is no event loop to wait in).
    void run(std::function<void()> task);
    // The first page has loaded or failed: what waits runs next from the event loop, in the
    // order it came, never inside the engine's signal.
    void pageDone();
    bool done() const { return done_; }

private:
    void runWaiting();

    bool done_ = false;
    bool timerStarted_ = false;
    QList<std::function<void()>> waiting_;
};

}  // namespace tw::browser
