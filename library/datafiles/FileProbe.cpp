#include "library/datafiles/FileProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace tw::library {

bool FileProbe::probeFile(const QString& path, qint32& ercd) {
    if (path.isEmpty()) {
        ercd = kAccessError;
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a named pipe without a writer does not hang the check.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        ercd = errorNumberFor(errno, path);
        return false;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!statted) {
        ercd = kDeviceError;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ercd = kAccessError;
        return false;
    }
    ercd = st.st_size == 0 ? -1 : 0;
    return true;
}

bool FileProbe::isTaken(const QString& path) {
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

qint32 FileProbe::errorNumberFor(int error, const QString& path) {
    switch (error) {
        case ENOENT: {
            // A missing file in an existing folder is "file not found"; a missing folder is
            // "path not found".
            const QString folder = QFileInfo(path).absolutePath();
            return QFileInfo(folder).isDir() ? kFileNotFound : kPathNotFound;
        }
        case ENOTDIR:
            return kPathNotFound;
        case ENAMETOOLONG:
            return kBadFileName;
        case EMFILE:
        case ENFILE:
            return kTooManyFiles;
        case EIO:
            return kDeviceError;
        default:
            // A folder, a file we may not read, a locked or busy file, a link loop.
            return kAccessError;
    }
}

}  // namespace tw::library
