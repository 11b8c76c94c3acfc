#include "platform/files/ExclusiveRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace tw::platform {

ExclusiveRename::Result ExclusiveRename::rename(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return Done;
    }
    if (errno == EEXIST) return NameTaken;
    if (errno != EINVAL && errno != ENOSYS) return Failed;
    // File systems without that rename: a hard link fails on an existing name just as well.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Done;
    }
    if (errno == EEXIST) return NameTaken;
    // Neither (no hard links either): the plain rename, after a last look at the name.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) return NameTaken;
    return ::rename(source.constData(), target.constData()) == 0 ? Done : Failed;
}

}  // namespace tw::platform
