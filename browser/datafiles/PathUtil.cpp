/*
 * Tests whether a path exists by opening it, and turns system errors into the run-time error
 * numbers that callers read. Folders, and paths that fail with an access or path error, get a
 * second look through their attributes. The temp name search rests on the same test; it creates
 * nothing, so the caller has to create the file itself.
 */
#include "browser/datafiles/PathUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace tw::browser {

namespace {
constexpr qint32 kErrBadFileName = 52;
constexpr qint32 kErrFileNotFound = 53;
constexpr qint32 kErrPathFileAccess = 75;
constexpr qint32 kErrPathNotFound = 76;

// A missing file in a missing folder is a path error, as the system reports it.
qint32 errorNumberOf(int err, const QString& path) {
    switch (err) {
        case ENOENT: {
            // With no folder "/none", "/none/a.txt" gives 76. "/a.txt" and a bare "a.txt" give 53,
            // as there is no parent folder to test.
            const int slash = path.lastIndexOf('/');
            struct stat parent {};
            if (slash > 0 &&
                ::stat(QFile::encodeName(path.left(slash)).constData(), &parent) != 0) {
                return kErrPathNotFound;
            }
            return kErrFileNotFound;
        }
        case ENOTDIR:
            return kErrPathNotFound;
        case ENAMETOOLONG:
        case EINVAL:
            return kErrBadFileName;
        default:
            return kErrPathFileAccess;
    }
}
}  // namespace

bool pathExists(const QString& path, qint32& errorCode) {
    errorCode = 0;
    // An empty path, or one starting with a control character, gives false with errorCode 0, so
    // the return value has to be read along with the code.
    if (path.isEmpty() || path.at(0).unicode() < 32) return false;
    const QByteArray name = QFile::encodeName(path);
    // The system call would stop at an embedded null and test a shorter path.
    if (name.contains('\0')) {
        errorCode = kErrBadFileName;
        return false;
    }
    qint32 openError = 0;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        const bool isFolder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        if (!isFolder) {
            if (st.st_size == 0) errorCode = -1;
            return true;
        }
        // A folder cannot be opened as a file; its attributes decide below.
        openError = kErrPathFileAccess;
    } else {
        openError = errorNumberOf(errno, path);
    }
    errorCode = openError;
    if (openError == kErrPathFileAccess || openError == kErrPathNotFound) {
        struct stat st {};
        if (::stat(name.constData(), &st) != 0) {
            errorCode = errorNumberOf(errno, path);
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            errorCode = 0;
            return true;
        }
    }
    return false;
}

bool pathExists(const QString& path) {
    qint32 ignored = 0;
    return pathExists(path, ignored);
}

QString addBackslash(const QString& path) { return path.endsWith('/') ? path : path + '/'; }

QString makeTempName(const QString& folder, const QString& tag, const QString& extension) {
    const QString base = addBackslash(folder) + QStringLiteral("twt_") + tag;
    for (int n = 0; n <= 32000; ++n) {
        const QString name =
            base + QStringLiteral("%1").arg(n, 5, 10, QChar('0')) + '.' + extension;
        if (!pathExists(name)) return name;
    }
    return QString();
}

}  // namespace tw::browser
