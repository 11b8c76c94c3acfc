#pragma once
// An advisory lock that serialises the read-modify-write of one data file between
// processes (and between objects of one process). The lock is taken on a sidecar file
// "<file>.lock" beside it, so replacing the data file by rename keeps the lock valid.
#include <QString>

namespace tw::platform {

class FileLock {
public:
    enum Mode { Shared, Exclusive };
    enum Status {
        Held,
        // The lock file cannot be made (a read-only folder): the caller goes on without it.
        Unavailable,
        // Another holder kept it past the wait: the change must not go ahead.
        TimedOut,
        // The lock file is a link or belongs to someone else: never trusted, never followed.
        Refused,
    };
    static constexpr int kDefaultWaitMs = 5000;

    // Waits at most `waitMs` for the lock, so a stuck holder never freezes the window.
    explicit FileLock(const QString& dataFile, Mode mode = Exclusive, int waitMs = kDefaultWaitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return status_ == Held; }
    Status status() const { return status_; }
    // The change guarded by this lock must be given up.
    bool failed() const { return status_ == TimedOut || status_ == Refused; }
    static QString lockPathFor(const QString& dataFile);

private:
    int fd_ = -1;
    Status status_ = Unavailable;
};

}  // namespace tw::platform
