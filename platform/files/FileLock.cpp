#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace tw::platform {

QString FileLock::lockPathFor(const QString& dataFile) { return dataFile + QStringLiteral(".lock"); }

FileLock::FileLock(const QString& dataFile, Mode mode) {
    const QByteArray path = QFile::encodeName(lockPathFor(dataFile));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = ::flock(fd_, mode == Shared ? LOCK_SH : LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace tw::platform
