/*
 * Shows that a menu fill is slow, once it has lasted long enough. A Run marks the fill as active
 * and starts the clock, step() is called between pieces of work and puts up the cursor and text
 * when the delay has passed, and the end of the Run takes them down.
 */
#include "browser/bookmarks/MenuFillProgress.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace tw::browser {

MenuFillProgress::MenuFillProgress(Status status) : status_(std::move(status)) {}

int& MenuFillProgress::delay() {
    static int ms = 300;
    return ms;
}

QString MenuFillProgress::text() { return QStringLiteral("Reading bookmarks..."); }

MenuFillProgress::Run::Run(MenuFillProgress& progress) : progress_(progress) {
    progress_.active_ = true;
    progress_.shown_ = false;
    progress_.since_.start();
}

MenuFillProgress::Run::~Run() {
    if (progress_.shown_) {
        QGuiApplication::restoreOverrideCursor();
        // Unless the window has put a text of its own there meanwhile.
        const Status& status = progress_.status_;
        if (status.setText && (!status.text || status.text() == text()))
            status.setText(progress_.before_);
    }
    progress_.shown_ = false;
    progress_.active_ = false;
}

void MenuFillProgress::step() {
    // shown_ lets this happen once per Run, so the one restoreOverrideCursor() in the destructor
    // matches it.
    if (active_ && !shown_ && since_.elapsed() >= delay()) {
        shown_ = true;
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        if (status_.text) before_ = status_.text();
        if (status_.setText) status_.setText(text());
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tw::browser
