#pragma once
// An advisory lock that serialises the read-modify-write of one data file between
// processes (and between objects of one process). The lock is taken on a sidecar file
// "<file>.lock" beside it, so replacing the data file by rename keeps the lock valid.
#include <QString>

namespace tw::platform {

class FileLock {
public:
    enum Mode { Shared, Exclusive };
    // Blocks until the lock is held; held() is false when the lock file cannot be made
    // (for example in a read-only folder), and the caller goes on without it.
    explicit FileLock(const QString& dataFile, Mode mode = Exclusive);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    static QString lockPathFor(const QString& dataFile);

private:
    int fd_ = -1;
};

}  // namespace tw::platform
