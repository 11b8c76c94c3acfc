#pragma once
// The file side of loading bookmarks: reads a qdf3 file into the bookmark list in one of
// the four load modes. The Bookmarks menu builds itself from the list afterwards.
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/datafiles/DefaultDataFile.h"

class TidewakeL;

namespace tw::browser {

enum class BookmarkLoadMode : qint16 {
    LoadDefault = 0,
    LoadFile = 1,
    MergeFile = 2,
    RebuildMenu = 3
};

class BookmarkLoader {
public:
    BookmarkLoader(TidewakeL& library, QString appPath);

    // Loads into `list` and returns the number of records in it (for MergeFile: the
    // number appended). A failed load leaves only the root entry, empties
    // currentBookmarkFile, returns 0 and sets failed(); the caller then shows
    // loadFailedMessage() and the "(Empty)" menu.
    qint32 twLoadBookmarks(BookmarkList& list, BookmarkLoadMode mode, const QString& path);
    bool failed() const { return failed_; }

    // The records of a valid bookmark file, with their kinds, appended to `records`. False
    // (and `records` as before) when the library does not accept the file as a qdf3 file, or
    // a level lies outside 0..32.
    bool readBookmarkFile(const QString& path, QList<BookmarkRecord>& records) const;

    // Told when the default bookmark file can be neither found nor written.
    void setDefaultFileReport(DefaultDataFile::FailureReport report) {
        report_ = std::move(report);
    }

    static QString loadFailedMessage();
    // Every level of records[from..] can be shown as a menu.
    static bool levelsShowable(const QList<BookmarkRecord>& records, qsizetype from);

private:
    TidewakeL& library_;
    QString appPath_;
    DefaultDataFile::FailureReport report_;
    bool failed_ = false;
};

}  // namespace tw::browser
