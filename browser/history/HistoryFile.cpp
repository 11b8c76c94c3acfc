/*
 * Checks, creates and replaces the history file as a whole, so that a reader finds either the old
 * content or the new. check sorts a file into valid, missing, unreadable or wrongly headed, ensure
 * acts on that, and new content goes through replace, which writes a temporary file and renames it
 * over the target. check, ensure, create and replace take no lock themselves: the caller must hold
 * the one from lock, as the two free functions at the end do.
 */
#include "browser/history/HistoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>

#include "browser/history/HistoryRecord.h"
#include "platform/files/FileLock.h"

namespace tw::browser {

namespace {

// write may take fewer bytes than asked, so the loop moves on by what was written; a signal that
// interrupts it before any byte is no failure.
bool writeFully(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Syncing the folder makes the rename itself last through a crash. For "/a/h.dat" that is "/a",
// for "/h.dat" it is "/", and for a bare "h.dat" it is ".". Failure is ignored, since the new file
// is already in place.
void syncFolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The pointer is returned even when locking failed; callers must ask failed() before they touch
// the file.
std::unique_ptr<platform::FileLock> HistoryFile::lock(const QString& path) {
    return std::make_unique<platform::FileLock>(path);
}

namespace {
std::atomic<int> injectedFailures{0};
std::atomic<int> injectedErrno{0};
}  // namespace

void HistoryFile::failNextChecks(int count, int error) {
    // Stored before the count, so a check that sees the count also finds its error.
    injectedErrno = error;
    injectedFailures = count;
}

HistoryFile::State HistoryFile::check(const QString& path) {
    int fd = -1;
    if (injectedFailures.load() > 0) {
        --injectedFailures;
        // Sets errno as a failed open would, so both cases are judged by the same line below.
        errno = injectedErrno.load();
    } else {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    }
    // Only a file that is truly not there counts as missing and may be created. Any other error,
    // such as denied access, gives Unreadable, which keeps ensure from overwriting a history that
    // exists.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
    char first[HistoryRecord::kSize];
    qint64 got = 0;
    bool readFailed = false;
    // A read may return less than asked, so it repeats until a whole record or the end. A file
    // shorter than one record, even an empty one, ends as WrongHeader, which ensure replaces.
    while (got < HistoryRecord::kSize) {
        const ssize_t n = ::read(fd, first + got, static_cast<size_t>(HistoryRecord::kSize - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readFailed = true;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    if (readFailed) return State::Unreadable;
    return got == HistoryRecord::kSize && HistoryRecord::isHeader(first) ? State::Valid
                                                                         : State::WrongHeader;
}

// Stays in the target's folder, as rename cannot cross file systems. "/d/history.dat" gives
// "/d/history.tmp"; in "/d.x/history" the dot belongs to the folder, giving "/d.x/history.tmp";
// "a.tmp" would give itself and so becomes "a.tmp.tmp".
QString HistoryFile::tempPathFor(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    QString temp = (dot > slash ? path.left(dot) : path) + QStringLiteral(".tmp");
    if (temp == path) temp += QStringLiteral(".tmp");
    return temp;
}

bool HistoryFile::replace(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = QFile::encodeName(tempPathFor(path));
    // A temporary file left by a process that died is stale: only the lock holder writes it.
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data is synced before the rename, so that after a crash the final name does not stand
    // for content that never reached the disk.
    const bool written = writeFully(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0 &&
                         ::fchmod(fd, 0400) == 0;
    // close comes first in the condition so that it runs even when writing failed. Any failure up
    // to the rename leaves the target as it was.
    if (::close(fd) != 0 || !written || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    syncFolderOf(target);
    return true;
}

namespace {
std::function<void()>& createFailureReport() {
    static std::function<void()> report;
    return report;
}
}  // namespace

void HistoryFile::setCreateFailureReport(std::function<void()> report) {
    createFailureReport() = std::move(report);
}

bool HistoryFile::create(const QString& path) {
    if (replace(path, HistoryRecord::header())) return true;
    // An empty std::function throws when called, so it is tested first.
    if (createFailureReport()) createFailureReport()();
    return false;
}

HistoryFile::Ensured HistoryFile::ensure(const QString& path) {
    const State state = check(path);
    if (state == State::Valid) return Ensured::Valid;
    // Not created anew, because the history may be intact and only out of reach for now.
    if (state == State::Unreadable) return Ensured::Failed;
    return create(path) ? Ensured::MadeAnew : Ensured::Failed;
}

bool HistoryFile::readAll(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    // readAll also returns what it got before an error, so only the error state tells a full read
    // from a partial one; on false, bytes may hold a part.
    return file.error() == QFileDevice::NoError;
}

void HistoryFile::setReadOnly(const QString& path, bool readOnly) {
    ::chmod(QFile::encodeName(path).constData(), readOnly ? 0400 : 0600);
}

bool ensureHistoryFile(const QString& path) {
    const auto held = HistoryFile::lock(path);
    if (held->failed()) return false;
    // True only for a file that was already valid; one just made anew gives false.
    return HistoryFile::ensure(path) == HistoryFile::Ensured::Valid;
}

// Replaces whatever is there, even a valid history, with a bare header.
bool createHistoryFile(const QString& path) {
    const auto held = HistoryFile::lock(path);
    if (held->failed()) return false;
    return HistoryFile::create(path);
}

}  // namespace tw::browser
