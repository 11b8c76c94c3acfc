#pragma once
// What a window shows while its Bookmarks menu reads a large favourites tree or Netscape
// file: once the fill has lasted a moment, a busy cursor and a word in the status bar. Between
// the pieces of the work the window handles its events (paints, answers its timers and
// messages) but not the user's input, which could only start the same fill again.
#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace tw::browser {

class MenuFillProgress {
public:
    struct Status {
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
    };
    explicit MenuFillProgress(Status status);

    // One fill from its making to its end; the status text it replaced comes back after it.
    class Run {
    public:
        explicit Run(MenuFillProgress& progress);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        MenuFillProgress& progress_;
    };

    // A fill runs: another must not begin.
    bool active() const { return active_; }
    // Between two pieces of the work.
    void step();

    // How long a fill runs before it shows, in milliseconds.
    static int& delay();
    static QString text();

private:
    Status status_;
    bool active_ = false;
    bool shown_ = false;
    QString before_;
    QElapsedTimer since_;
};

}  // namespace tw::browser
