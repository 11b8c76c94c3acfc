/*
 * Hands progress to an optional callback and carries a one-way cancel flag back to the work.
 */
#include "browser/bookmarks/WorkProgress.h"

namespace tw::browser {

WorkProgress::WorkProgress(Report report) : report_(std::move(report)) {}

bool WorkProgress::step(qint64 done, qint64 total) {
    if (cancelled()) return false;
    if (report_) report_(done, total);
    // The report itself may have called cancel().
    return !cancelled();
}

void WorkProgress::cancel() { cancelled_ = true; }

bool WorkProgress::cancelled() const { return cancelled_; }

}  // namespace tw::browser
