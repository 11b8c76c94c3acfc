/*
 * Keeps a hash from URL key to record number in step with the history file. A user of it needs
 * refresh() before find(); after writing to the file it reports the change through remember() or
 * forget() and ends with noteWritten(), so that the next refresh() sees no difference and skips
 * reading. When a scan fails, or noteWritten() cannot examine the file, the index is emptied and
 * the following refresh() starts from nothing.
 */
#include "browser/history/HistoryIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "browser/history/HistoryRecord.h"
#include "platform/files/PositionalIo.h"

namespace tw::browser {

using tw::platform::readAt;

namespace {

constexpr qint64 kChunkRecords = 2048;

bool blankUrlAt(int fd, qint64 record) {
    const QByteArray spaces(HistoryRecord::kUrlSize, ' ');
    // Record 2 starts at 2 * 371 = 742. Just its 255 url bytes are overwritten, and a short write
    // resumes at the first byte not yet written.
    const qint64 offset = record * HistoryRecord::kSize;
    qint64 done = 0;
    while (done < spaces.size()) {
        const ssize_t n = ::pwrite(fd, spaces.constData() + done,
                                   static_cast<size_t>(spaces.size() - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

HistoryIndex& HistoryIndex::forPath(const QString& path) {
    static std::mutex guard;
    static std::map<QString, std::unique_ptr<HistoryIndex>> indexes;
    const std::lock_guard<std::mutex> hold(guard);
    // The mutex covers only this lookup. Entries are never removed and sit behind pointers, so the
    // returned reference stays good while the map grows.
    auto& slot = indexes[path];
    if (!slot) slot = std::make_unique<HistoryIndex>();
    return *slot;
}

HistoryIndex::~HistoryIndex() {
    if (pinned_ >= 0) ::close(pinned_);
}

void HistoryIndex::pin(int fd) {
    if (pinned_ >= 0) ::close(pinned_);
    // While this duplicate is open the system cannot give the inode number to another file, so an
    // equal device and inode in refresh() really mean the same file.
    pinned_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

bool HistoryIndex::identify(int fd, Identity& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.size = st.st_size;
    out.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool HistoryIndex::refresh(int fd) {
    Identity now;
    if (!identify(fd, now)) return false;
    if (now == seen_) return true;
    const qint64 count = now.size / HistoryRecord::kSize;
    const bool sameFile = now.device == seen_.device && now.inode == seen_.inode;
    if (!sameFile || pinned_ < 0 || now.size <= seen_.size || count < records_) {
        clear();
        pin(fd);
    }
    // With 3 records known and 5 in the file, records 3 and 4 are read; starting at 1 at the
    // lowest skips the header.
    if (!scan(fd, std::max<qint64>(records_, 1), count)) {
        clear();
        return false;
    }
    records_ = std::max<qint64>(count, 1);
    // Blanking a duplicate changed the file: look at it again.
    return identify(fd, seen_);
}

bool HistoryIndex::scan(int fd, qint64 from, qint64 to) {
    QByteArray chunk;
    for (qint64 first = from; first < to; first += kChunkRecords) {
        const qint64 n = std::min(kChunkRecords, to - first);
        chunk.resize(n * HistoryRecord::kSize);
        if (!readAt(fd, chunk.data(), chunk.size(), first * HistoryRecord::kSize)) return false;
        for (qint64 i = 0; i < n; ++i) {
            const char* record = chunk.constData() + i * HistoryRecord::kSize;
            if (HistoryRecord::isBlank(record)) continue;
            const QString url = HistoryRecord::urlOf(record);
            if (url.isEmpty()) continue;
            const QString key = historyUrlKey(url);
            auto it = where_.find(key);
            if (it == where_.end()) {
                where_.insert(key, first + i);
                continue;
            }
            // Records are met in file order, so the one already in the hash is the older; its
            // number is replaced only once the blanking has succeeded.
            if (!blankUrlAt(fd, it.value())) return false;
            it.value() = first + i;
        }
    }
    return true;
}

std::optional<qint64> HistoryIndex::find(const QString& key) const {
    const auto it = where_.constFind(key);
    if (it == where_.constEnd()) return std::nullopt;
    return it.value();
}

void HistoryIndex::remember(const QString& key, qint64 record) {
    where_.insert(key, record);
    records_ = std::max(records_, record + 1);
}

void HistoryIndex::forget(const QString& key) { where_.remove(key); }

void HistoryIndex::noteWritten(int fd) {
    if (!identify(fd, seen_)) clear();
}

void HistoryIndex::clear() {
    if (pinned_ >= 0) ::close(pinned_);
    pinned_ = -1;
    seen_ = Identity();
    records_ = 0;
    where_.clear();
}

}  // namespace tw::browser
