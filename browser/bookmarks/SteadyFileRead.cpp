/*
 * Reads a regular file piece by piece into a sink and compares its identity, size and modification
 * time before and after. read() collects the pieces in memory and copy() writes them to a new
 * file; both go through each(). One object may handle several files in turn, as `done_` keeps
 * growing from file to file.
 */
#include "browser/bookmarks/SteadyFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <memory>

#include "browser/bookmarks/WorkProgress.h"

namespace tw::browser {

namespace {

constexpr qint64 kPiece = qint64(1) << 20;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

SteadyFileRead::SteadyFileRead(WorkProgress* progress) : progress_(progress) {}

// With 300 expected, files of 100 and 200 bytes report 0 to 100 and then 100 to 300.
void SteadyFileRead::expect(qint64 totalBytes) { total_ = totalBytes; }

qint64 SteadyFileRead::sizeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size
                                                                                        : 0;
}

SteadyFileRead::Result SteadyFileRead::each(const QString& path,
                                            const std::function<bool(const char*, qint64)>& sink) {
    const QByteArray name = QFile::encodeName(path);
    const Fd file{::open(name.constData(), O_RDONLY | O_CLOEXEC)};
    struct stat before {};
    if (file.fd < 0 || ::fstat(file.fd, &before) != 0 || !S_ISREG(before.st_mode))
        return Unreadable;
    const qint64 total = total_ >= 0 ? total_ : before.st_size;
    if (!WorkProgress::step(progress_, done_, total)) return Cancelled;
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    qint64 read = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd, piece.get(), kPiece);
        // A signal broke into the call before any data came; that is no read error.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Unreadable;
        if (got == 0) break;
        read += got;
        // More than the file held when it was opened: it is being written.
        if (read > before.st_size) return Changed;
        if (!sink(piece.get(), got)) return Unreadable;
        done_ += got;
        if (!WorkProgress::step(progress_, done_, total)) return Cancelled;
    }
    struct stat after {};
    struct stat named {};
    // The open descriptor shows a rewrite in place. The name is looked up again because a file
    // renamed over it leaves the descriptor on the old, unchanged one.
    if (read != before.st_size || ::fstat(file.fd, &after) != 0 || !sameFile(before, after) ||
        ::stat(name.constData(), &named) != 0 || !sameFile(before, named))
        return Changed;
    return Ok;
}

SteadyFileRead::Result SteadyFileRead::read(const QString& path, QByteArray& bytes) {
    QByteArray out;
    out.reserve(sizeOf(path));
    const Result result = each(path, [&out](const char* data, qint64 size) {
        out.append(data, size);
        return true;
    });
    // The caller's bytes stay untouched unless the whole file came through.
    if (result == Ok) bytes = std::move(out);
    return result;
}

SteadyFileRead::Result SteadyFileRead::copy(const QString& from, const QString& to) {
    QFile out(to);
    // An existing file makes this fail, so the remove() below can only delete a file made here.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Unreadable;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Result result =
        each(from, [&out](const char* data, qint64 size) { return out.write(data, size) == size; });
    // Buffered bytes may still fail to reach the file, so success waits for the flush.
    if (result == Ok && out.flush()) return Ok;
    out.remove();
    return result == Ok ? Unreadable : result;
}

}  // namespace tw::browser
