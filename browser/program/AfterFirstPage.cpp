#include "browser/program/AfterFirstPage.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

namespace tw::browser {

void AfterFirstPage::run(std::function<void()> task) {
    if (done_ || !QCoreApplication::instance()) {
        task();
        return;
    }
    waiting_.append(std::move(task));
    if (!timerStarted_) {
        timerStarted_ = true;
        QTimer::singleShot(kLongestWaitMs, this, &AfterFirstPage::pageDone);
    }
}

void AfterFirstPage::pageDone() {
    if (done_) return;
    done_ = true;
    if (!waiting_.isEmpty()) QTimer::singleShot(0, this, &AfterFirstPage::runWaiting);
}

void AfterFirstPage::runWaiting() {
    // A task may queue another; it runs at once since the page is done.
    const QList<std::function<void()>> tasks = std::exchange(waiting_, {});
    for (const std::function<void()>& task : tasks) task();
}

}  // namespace tw::browser
