#include "platform/files/TempFileClaims.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <utility>
#include <vector>

namespace tw::platform {

namespace {
// Generated pages are never let go while the copy runs; past this many, the oldest claims
// go first so that descriptors stay for the user's files.
constexpr size_t kMostClaims = 64;

// Path and descriptor, oldest first. Only the user-interface thread claims.
std::vector<std::pair<QString, int>>& claims() {
    static std::vector<std::pair<QString, int>> held;
    return held;
}
}  // namespace

bool TempFileClaims::claim(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    release(path);
    claims().emplace_back(path, fd);
    if (claims().size() > kMostClaims) release(claims().front().first);
    return true;
}

void TempFileClaims::release(const QString& path) {
    auto& held = claims();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->first == path) {
            ::close(it->second);
            held.erase(it);
            return;
        }
    }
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
