#include "platform/instances/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

namespace tw::platform {

namespace {
bool ownedRegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}
}  // namespace

QString InstanceLock::folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    return QDir::tempPath();
}

InstanceLock::InstanceLock(const QString& program) : program_(program) {
    const uid_t uid = getuid();
    ownFile_ = QStringLiteral("%1/%2-%3.%4.lock").arg(folder(), program).arg(uid).arg(getpid());
    // The file gets its lock under a name nobody looks at and only then its own name, so a
    // copy starting at the same moment never finds it unlocked and takes it for a dead one's.
    const QByteArray preparing = QFile::encodeName(ownFile_ + QStringLiteral(".new"));
    ::unlink(preparing.constData());
    // The folder may be the shared temporary folder: a planted link is never followed.
    fd_ = ::open(preparing.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ >= 0 && (!ownedRegularFile(fd_) || ::flock(fd_, LOCK_EX | LOCK_NB) != 0 ||
                     ::rename(preparing.constData(), QFile::encodeName(ownFile_).constData()) != 0)) {
        ::unlink(preparing.constData());
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::unlink(QFile::encodeName(ownFile_).constData());
        ::close(fd_);
    }
}

int InstanceLock::countOthers() const {
    const QString prefix = QStringLiteral("%1-%2.").arg(program_).arg(getuid());
    const QDir dir(folder());
    int others = 0;
    for (const QString& name : dir.entryList({prefix + "*.lock"}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (path == ownFile_) continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (!ownedRegularFile(fd)) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Nobody holds it: that copy ended without removing its file.
            ::unlink(QFile::encodeName(path).constData());
        } else {
            ++others;
        }
        ::close(fd);
    }
    return others;
}

}  // namespace tw::platform
