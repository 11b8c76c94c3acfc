#include "library/datafiles/FileWiper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>

namespace tw::library {

namespace {

bool writeFully(int fd, const char* data, qint64 length, qint64 offset) {
    while (length > 0) {
        const ssize_t done = ::pwrite(fd, data, static_cast<size_t>(length), offset);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        length -= done;
        offset += done;
    }
    return true;
}

bool overwrite(int fd) {
    struct stat st {};
    // Only a plain file's blocks are ours to overwrite; never a device's or a pipe's.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const qint64 blocks = st.st_size / FileWiper::kBlockLength + 1;
    for (const char pattern : FileWiper::kPasses) {
        const QByteArray block(FileWiper::kBlockLength, pattern);
        for (qint64 b = 0; b < blocks; ++b) {
            if (!writeFully(fd, block.constData(), block.size(), b * FileWiper::kBlockLength)) {
                return false;
            }
        }
        // Each pass reaches the disk before the next one replaces it in the page cache;
        // without this the deletion would drop the passes unwritten.
        if (::fdatasync(fd) != 0) return false;
    }
    return true;
}

}  // namespace

bool FileWiper::wipe(const QString& filename) {
    if (filename.isEmpty()) return false;
    const QByteArray path = QFile::encodeName(filename);
    bool result = false;

    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        // A read-only file is wiped too: give the owner write permission back. The call
        // leaves a link alone, should the name have turned into one meanwhile.
        if ((st.st_mode & S_IWUSR) == 0) {
            ::fchmodat(AT_FDCWD, path.constData(), (st.st_mode & 07777) | S_IWUSR,
                       AT_SYMLINK_NOFOLLOW);
        }
        // No O_CREAT: a file that is not there is not made. O_NOFOLLOW: a link is never
        // followed to some other file.
        const int fd =
            ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            result = overwrite(fd);
            if (::close(fd) != 0) result = false;
        }
    }
    // Deleted in any case; a folder is not a file and stays.
    if (::unlink(path.constData()) != 0) result = false;
    return result;
}

}  // namespace tw::library
