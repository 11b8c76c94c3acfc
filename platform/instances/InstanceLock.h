#pragma once
// Tells whether other copies of the program run for this user. Each running copy holds
// an exclusive lock on a file of its own in the runtime folder; a file whose lock can be
// taken belongs to a copy that has ended.
#include <QString>

namespace tw::platform {

class InstanceLock {
public:
    // Takes this process's lock for `program` (e.g. "tidewake").
    explicit InstanceLock(const QString& program);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Running copies other than this one; stale lock files are removed on the way.
    int countOthers() const;

    // $XDG_RUNTIME_DIR, else the temporary folder.
    static QString folder();

private:
    QString program_;
    QString ownFile_;
    int fd_ = -1;
};

}  // namespace tw::platform
