#pragma once
// The up to three programs the profile starts with the browser and may close with it.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TidewakeL;

namespace tw::browser {

class CompanionPrograms {
public:
    // Starts a program without a shell; gives its process id, 0 when it did not start.
    using Starter = std::function<qint64(const QString& program)>;
    // Asks the windows of a process to close; true when it found any.
    using WindowCloser = std::function<bool(qint64 pid)>;

    // The process's one set (the programs it started live as long as the process).
    static CompanionPrograms& instance();

    // runApps: mode 0 reads the list ("RunApp1" to "RunApp3", existing files only, three
    // slots) and, when `start` and "RunApp Use" is not 0, starts them; the result is false
    // when "RunApp Use" is 0. Mode 1, when "RunApp Close" is 1, asks the windows of the
    // started ones to close and returns at once: a program that asks the user first (unsaved
    // work) is left to do so, and is never ended by the browser.
    bool runApps(TidewakeL& library, const QString& userKey, bool start, QStringList& list,
                 int mode);

    const std::array<qint64, 3>& runAppIds() const { return runAppIds_; }
    void setStarter(Starter starter) { starter_ = std::move(starter); }
    void setWindowCloser(WindowCloser closer) { closer_ = std::move(closer); }

private:
    void closeStarted();
    std::array<qint64, 3> runAppIds_{0, 0, 0};
    std::array<QString, 3> started_;
    Starter starter_;
    WindowCloser closer_;
};

}  // namespace tw::browser
