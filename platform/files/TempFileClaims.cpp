#include "platform/files/TempFileClaims.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <cerrno>

namespace tw::platform {

namespace {
// Generated pages are never let go while the copy runs; past this many, the oldest claims
// go first so that descriptors stay for the user's files.
constexpr int kMostClaims = 64;

QMutex claimsMutex;
QHash<QString, int>& claims() {
    static QHash<QString, int> held;
    return held;
}
QStringList& claimOrder() {
    static QStringList order;
    return order;
}
}  // namespace

bool TempFileClaims::claim(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const QMutexLocker lock(&claimsMutex);
    if (const int old = claims().value(path, -1); old >= 0) ::close(old);
    claimOrder().removeAll(path);
    claims().insert(path, fd);
    claimOrder().append(path);
    while (claimOrder().size() > kMostClaims) ::close(claims().take(claimOrder().takeFirst()));
    return true;
}

void TempFileClaims::release(const QString& path) {
    const QMutexLocker lock(&claimsMutex);
    claimOrder().removeAll(path);
    const int fd = claims().value(path, -1);
    claims().remove(path);
    if (fd >= 0) ::close(fd);
}

bool TempFileClaims::removeUnlessInUse(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) return ::unlink(native.constData()) == 0;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // Unreadable (mode 0000 or 0200): nobody can be reading it through a claim either.
        return errno == EACCES && ::unlink(native.constData()) == 0;
    }
    // A claim anywhere, in this copy or another, holds a shared lock.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = free && ::unlink(native.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace tw::platform
