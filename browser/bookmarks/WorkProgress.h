#pragma once
// How far a long piece of work has come, and whether its user gave up on it. The work calls
// step() now and then; another thread may call cancel() at any time.
#include <QtGlobal>
#include <atomic>
#include <functional>

namespace tw::browser {

class WorkProgress {
public:
    // Called on the working thread with what is done of the whole (bytes or items).
    using Report = std::function<void(qint64 done, qint64 total)>;

    explicit WorkProgress(Report report = {});

    // Reports `done` of `total`; false once the work is cancelled, so it stops there.
    bool step(qint64 done, qint64 total);
    void cancel();
    bool cancelled() const;

    // For work that may run without anyone watching.
    static bool step(WorkProgress* progress, qint64 done, qint64 total) {
        return !progress || progress->step(done, total);
    }

private:
    Report report_;
    std::atomic_bool cancelled_{false};
};

}  // namespace tw::browser
