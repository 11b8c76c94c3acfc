/*
 * Takes a flock lock on a sidecar file by trying again every 10 ms until it succeeds, fails or
 * runs out of time. The constructor does all the work and leaves the outcome in status_; fd_ is
 * set only when the lock is held, and the destructor closes it. The lock file itself stays on
 * disk.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>

namespace tw::platform {

QString FileLock::lockPathFor(const QString& dataFile) { return dataFile + QStringLiteral(".lock"); }

FileLock::FileLock(const QString& dataFile, Mode mode, int waitMs) {
    const QByteArray path = QFile::encodeName(lockPathFor(dataFile));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        // A link in the lock file's place (ELOOP) is someone else's doing.
        status_ = errno == ELOOP ? Refused : Unavailable;
        return;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it concerns the very file that gets locked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        status_ = Refused;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    const int operation = (mode == Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (;;) {
        if (::flock(fd, operation) == 0) {
            fd_ = fd;
            status_ = Held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        // The time is checked after a try, so a wait of 0 still tries once.
        if (waited.elapsed() >= waitMs) {
            ::close(fd);
            status_ = TimedOut;
            return;
        }
        ::usleep(10 * 1000);
    }
    ::close(fd);
    status_ = Unavailable;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace tw::platform
