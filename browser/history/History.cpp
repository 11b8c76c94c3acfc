#include "browser/history/History.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "browser/datafiles/PathUtil.h"
#include "browser/history/HistoryDate.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryIndex.h"
#include "browser/history/HistoryRecord.h"
#include "browser/navigation/PageUrl.h"
#include "platform/files/FileLock.h"
#include "platform/files/PositionalIo.h"

namespace tw::browser {

using tw::platform::readAt;
using tw::platform::writeAt;

namespace {

// Closes the file and makes it read-only again, however the visit ends.
struct OpenForChange {
    QString path;
    int fd = -1;
    explicit OpenForChange(const QString& p) : path(p) {
        HistoryFile::setReadOnly(path, false);
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    }
    ~OpenForChange() {
        if (fd >= 0) ::close(fd);
        HistoryFile::setReadOnly(path, true);
    }
    OpenForChange(const OpenForChange&) = delete;
    OpenForChange& operator=(const OpenForChange&) = delete;
};

// The address as a record stores it: no fragment, and a long address cut, so that looking up
// the cut form keeps its revisits together.
QString recordAddress(const QString& url) {
    QString address = url;
    const qsizetype hash = address.indexOf(u'#');
    if (hash >= 0) address.truncate(hash);
    return storedUrlForm(address);
}

// Blanks the address of a record, the file's own way of deleting it.
bool blankAddressAt(int fd, qint64 record) {
    const QByteArray spaces(HistoryRecord::kUrlSize, ' ');
    return writeAt(fd, spaces.constData(), spaces.size(), record * HistoryRecord::kSize);
}

}  // namespace

bool addHistoryEntry(const QString& historyFile, const QString& url, const QString& title,
                     const QString& blankPage, const QDateTime& now) {
    QString address = trimSpaces(url);
    if (!isValidPageUrl(address, 0, blankPage)) return false;
    address = recordAddress(address);
    if (address.isEmpty()) return false;
    const QString key = historyUrlKey(address);

    const auto held = HistoryFile::lock(historyFile);
    if (held->failed()) return false;
    // A file that cannot be read just now is left as it is, never made anew.
    if (HistoryFile::ensure(historyFile) == HistoryFile::Ensured::Failed) return false;
    OpenForChange file(historyFile);
    if (file.fd < 0) return false;

    HistoryIndex& index = HistoryIndex::forPath(historyFile);
    if (!index.refresh(file.fd)) return false;

    HistoryRecord entry;
    entry.url = address;
    entry.title = trimSpaces(title);
    entry.lastVisit = toHistoryDate(now);
    entry.firstVisit = entry.lastVisit;
    entry.visits = 1;

    qint64 previous = index.find(key).value_or(0);  // 0, the header, stands for none
    if (previous > 0) {
        char old[HistoryRecord::kSize];
        if (!readAt(file.fd, old, HistoryRecord::kSize, previous * HistoryRecord::kSize))
            return false;
        if (historyUrlKey(HistoryRecord::urlOf(old)) == key) {
            const qint32 visits = HistoryRecord::visitsOf(old);
            entry.visits =
                visits < std::numeric_limits<qint32>::max() ? std::max(visits, 0) + 1 : visits;
            entry.firstVisit = HistoryRecord::firstVisitOf(old);
        } else {
            // Its visit was cut short after blanking: the record is gone.
            index.forget(key);
            previous = 0;
        }
    }

    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return false;
    const qint64 last = st.st_size / HistoryRecord::kSize;
    // The new record first, then the old one blanked: a visit cut short in between leaves the
    // address twice, which the next look at the file mends, rather than not at all.
    const QByteArray bytes = entry.encode();
    if (!writeAt(file.fd, bytes.constData(), bytes.size(), last * HistoryRecord::kSize)) {
        index.clear();
        return false;
    }
    index.remember(key, last);
    if (previous > 0 && !blankAddressAt(file.fd, previous)) {
        index.clear();
        return false;
    }
    index.noteWritten(file.fd);
    return true;
}

bool deleteHistoryEntry(const QString& historyFile, const QString& url) {
    const QString key = historyUrlKey(recordAddress(trimSpaces(url)));
    if (key.isEmpty()) return true;

    const auto held = HistoryFile::lock(historyFile);
    if (held->failed()) return false;
    if (!pathExists(historyFile)) return true;
    OpenForChange file(historyFile);
    if (file.fd < 0) return false;
    HistoryIndex& index = HistoryIndex::forPath(historyFile);
    if (!index.refresh(file.fd)) return false;
    const std::optional<qint64> at = index.find(key);
    if (!at || *at <= 0) return true;
    char record[HistoryRecord::kSize];
    if (!readAt(file.fd, record, HistoryRecord::kSize, *at * HistoryRecord::kSize)) return false;
    if (historyUrlKey(HistoryRecord::urlOf(record)) == key && !blankAddressAt(file.fd, *at)) {
        index.clear();
        return false;
    }
    index.forget(key);
    index.noteWritten(file.fd);
    return true;
}

bool compactHistory(const QString& historyFile, int mode, const QDateTime& historyCutoff) {
    const auto held = HistoryFile::lock(historyFile);
    if (held->failed()) return false;
    if (mode == ClearHistory || !pathExists(historyFile)) return HistoryFile::create(historyFile);
    switch (HistoryFile::ensure(historyFile)) {
        case HistoryFile::Ensured::Failed:
            return false;
        case HistoryFile::Ensured::MadeAnew:
            return true;  // nothing to compact
        case HistoryFile::Ensured::Valid:
            break;
    }

    QByteArray in;
    if (!HistoryFile::readAll(historyFile, in)) return false;
    const qint64 count = in.size() / HistoryRecord::kSize;
    if (count < 1) return HistoryFile::create(historyFile);
    const double cutoff = toHistoryDate(historyCutoff);

    // From the newest back, so that of an address found twice the later record stays.
    std::vector<bool> keep(static_cast<size_t>(count), false);
    QSet<QString> seen;
    for (qint64 i = count - 1; i >= 1; --i) {
        const char* record = in.constData() + i * HistoryRecord::kSize;
        if (HistoryRecord::isBlank(record)) continue;
        const QString url = HistoryRecord::urlOf(record);
        if (url.isEmpty()) continue;
        if (mode == ExpireHistory && HistoryRecord::lastVisitOf(record) < cutoff) continue;
        const QString key = historyUrlKey(url);
        if (seen.contains(key)) continue;
        seen.insert(key);
        keep[static_cast<size_t>(i)] = true;
    }

    // The kept records move forward in the buffer they were read into: a large history is
    // not held twice.
    char* records = in.data();
    std::memcpy(records, HistoryRecord::header().constData(), HistoryRecord::kSize);
    qint64 next = 1;
    for (qint64 i = 1; i < count; ++i) {
        if (!keep[static_cast<size_t>(i)]) continue;
        if (i != next) {
            std::memmove(records + next * HistoryRecord::kSize, records + i * HistoryRecord::kSize,
                         HistoryRecord::kSize);
        }
        ++next;
    }
    in.truncate(next * HistoryRecord::kSize);
    return HistoryFile::replace(historyFile, in);
}

}  // namespace tw::browser
