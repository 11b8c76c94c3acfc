/*
 * Turns the records of three files into one common kind of entry, each tagged with its source. The
 * history file is opened and read here and can be taken up part way in: the record count handed
 * back is the start for the next call. Bookmarks and links are read through the library object,
 * then trimmed and filtered by static converters that touch no file. File marks tell a caller
 * whether a file only grew or must be read anew.
 */
#include "browser/suggestions/SuggestionSources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/history/HistoryRecord.h"
#include "browser/links/LinksFile.h"
#include "platform/files/PositionalIo.h"

namespace tw::browser {

namespace {

SuggestionFileMark markOf(const struct stat& st) {
    SuggestionFileMark m;
    m.device = st.st_dev;
    m.inode = st.st_ino;
    m.size = st.st_size;
    // Seconds and nanoseconds become one number, so 5 s and 20 ns give 5000000020 and marks
    // compare with a plain ==.
    m.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return m;
}

}  // namespace

// An empty path or a failed stat gives the default mark with size -1, so a file missing at both
// looks counts as unchanged.
SuggestionFileMark SuggestionFileMark::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return markOf(st);
}

// A file put in place of the old one has another inode and fails here, as does a mark of size -1;
// growing from 0 bytes passes.
bool SuggestionFileMark::grownFrom(const SuggestionFileMark& before) const {
    return device == before.device && inode == before.inode && before.size >= 0 &&
           size > before.size;
}

SuggestionSources::SuggestionSources(TidewakeL* library, QString appPath)
    : library_(library), appPath_(std::move(appPath)) {}

// With `from` 3 and a file of 5 records, records 3 and 4 are read in one block and `read` becomes
// 5.
std::vector<SuggestionEntry> SuggestionSources::history(const QString& path, qint64 from,
                                                        qint64* read) {
    std::vector<SuggestionEntry> out;
    if (read) *read = from;
    // Read without the lock: visits append whole records, and a rewrite is a new file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st {};
    // The division drops an incomplete record at the end; it is left for a later call.
    const qint64 records = ::fstat(fd, &st) == 0 ? st.st_size / HistoryRecord::kSize : 0;
    from = std::max<qint64>(from, 1);
    if (records > from) {
        QByteArray bytes((records - from) * HistoryRecord::kSize, Qt::Uninitialized);
        if (tw::platform::readAt(fd, bytes.data(), bytes.size(), from * HistoryRecord::kSize)) {
            out.reserve(static_cast<size_t>(records - from));
            for (qint64 i = 0; i < records - from; ++i) {
                const char* raw = bytes.constData() + i * HistoryRecord::kSize;
                if (HistoryRecord::isBlank(raw) || HistoryRecord::isHeader(raw)) continue;
                const HistoryRecord r = HistoryRecord::decode(raw);
                out.push_back({r.title, r.url, {}, FromHistory, r.visits, r.lastVisit});
            }
            // Moved on only once the bytes are in: after a failed open or read it still holds the
            // caller's `from`.
            if (read) *read = records;
        }
    } else if (read) {
        *read = std::max(records, from);
    }
    ::close(fd);
    return out;
}

std::vector<SuggestionEntry> SuggestionSources::fromBookmarks(
    const QList<BookmarkRecord>& records) {
    std::vector<SuggestionEntry> out;
    struct Open {
        qint16 level;
        QString title;
    };
    QList<Open> open;  // the folders the walk is in, outermost first
    // Levels alone give the nesting. After folders A (level 0) and B (level 1), a bookmark at
    // level 2 gets "A / B"; one at level 1 first closes B and gets "A".
    for (const BookmarkRecord& r : records) {
        while (!open.isEmpty() && open.last().level >= r.lev) open.removeLast();
        if (r.kind == Folder) {
            open.append({r.lev, r.ttl.trimmed()});
            continue;
        }
        if (r.kind != Bookmark || r.url.trimmed().isEmpty()) continue;
        QStringList folders;
        for (const Open& o : open) folders << o.title;
        out.push_back({r.ttl.trimmed(), r.url.trimmed(), folders.join(QStringLiteral(" / ")),
                       FromBookmarks, 0, 0.0});
    }
    return out;
}

std::vector<SuggestionEntry> SuggestionSources::fromLinks(const QList<LinkRecord>& links) {
    std::vector<SuggestionEntry> out;
    for (const LinkRecord& l : links) {
        if (l.address.trimmed().isEmpty()) continue;
        out.push_back({l.name.trimmed(), l.address.trimmed(), {}, FromLinks, 0, 0.0});
    }
    return out;
}

std::vector<SuggestionEntry> SuggestionSources::bookmarks(const QString& path) const {
    QList<BookmarkRecord> records;
    if (!library_ || path.isEmpty() ||
        !BookmarkLoader(*library_, appPath_).readBookmarkFile(path, records))
        return {};
    return fromBookmarks(records);
}

std::vector<SuggestionEntry> SuggestionSources::links(const QString& path) const {
    QList<LinkRecord> links;
    // Without a library or a file the result is empty, the same as for a file with no links.
    if (!library_ || path.isEmpty() || !QFile::exists(path)) return {};
    LinksFile(*library_, appPath_).readLinks(links, path);
    return fromLinks(links);
}

}  // namespace tw::browser
