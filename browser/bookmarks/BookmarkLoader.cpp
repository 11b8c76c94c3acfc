/*
 * Turns a qdf3 file into records appended to a bookmark list, with a bad file leaving none of its
 * records behind. twLoadBookmarks picks the source by mode and clears the list first unless it
 * merges. readBookmarkFile then has DataFileAccess check the file, parses its bytes with
 * Qdf3Format, and fills in the kinds while checking the levels. A failure in the default file, the
 * check or the parse ends in the same cleared list, so callers need failed() to tell it from a
 * file without bookmarks.
 */
#include "browser/bookmarks/BookmarkLoader.h"

#include "browser/bookmarks/Qdf3Format.h"
#include "browser/datafiles/DataFileAccess.h"

namespace tw::browser {

BookmarkLoader::BookmarkLoader(TidewakeL& library, QString appPath)
    : library_(library), appPath_(std::move(appPath)) {}

QString BookmarkLoader::loadFailedMessage() {
    return QStringLiteral(
        "An Error occurred while attempting to load the Tidewake\nBookmarks. They will not be "
        "loaded.");
}

bool BookmarkLoader::levelsShowable(const QList<BookmarkRecord>& records, qsizetype from) {
    for (qsizetype i = from; i < records.size(); ++i) {
        const qint16 lev = records.at(i).lev;
        // Both ends are allowed: with the limit of 32, levels 0 and 32 pass while -1 and 33 fail.
        if (lev < 0 || lev > kMaxBookmarkLevel) return false;
    }
    return true;
}

bool BookmarkLoader::readBookmarkFile(const QString& path, QList<BookmarkRecord>& records) const {
    const DataFileAccess access(library_, appPath_);
    const DataFileAccess::Checked file = access.readChecked(path, QStringLiteral("bmk"));
    if (!file.valid || !file.twType.startsWith(QLatin1String("qdf3"))) return false;
    // The size on entry is the undo point: if 4 records were there and parsing stops after adding
    // 3, the list is cut back to 4.
    const qsizetype before = records.size();
    if (!Qdf3Format::read(file.bytes, records)) {
        records.resize(before);
        return false;
    }
    // One walk over the new records both checks their levels and gives them their kinds.
    for (qsizetype i = before; i < records.size(); ++i) {
        BookmarkRecord& r = records[i];
        if (r.lev < 0 || r.lev > kMaxBookmarkLevel) {
            records.resize(before);
            return false;
        }
        r.kind = kindFromUrl(r.url);
    }
    return true;
}

qint32 BookmarkLoader::twLoadBookmarks(BookmarkList& list, BookmarkLoadMode mode,
                                       const QString& path) {
    failed_ = false;
    if (mode == BookmarkLoadMode::RebuildMenu) return list.count();

    QString source = path;
    // Needed for the merge result: 10 records before and 14 after return 4.
    const qsizetype before = mode == BookmarkLoadMode::MergeFile ? list.records.size() : 1;
    bool ok = true;
    if (mode == BookmarkLoadMode::LoadDefault) {
        list.clear();
        ok = DefaultDataFile::ensureDefaultDataFile(appPath_, list.defaultBookmarkFile,
                                                    QStringLiteral("CUSTOM"), report_);
        source = list.defaultBookmarkFile;
        if (ok) list.currentBookmarkFile = source;
    } else if (mode == BookmarkLoadMode::LoadFile) {
        list.clear();
    }

    if (ok) ok = readBookmarkFile(source, list.records);
    // Past this point a mode no longer matters for a failure: a merge also gives up the records
    // that were there before it.
    if (!ok) {
        failed_ = true;
        list.clear();
        list.currentBookmarkFile.clear();
        return 0;
    }
    // The file the list was last loaded from.
    if (mode == BookmarkLoadMode::LoadFile) list.currentBookmarkFile = source;
    if (mode == BookmarkLoadMode::MergeFile) {
        return static_cast<qint32>(list.records.size() - before);
    }
    return list.count();
}

}  // namespace tw::browser
