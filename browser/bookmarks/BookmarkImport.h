#pragma once
// Bookmarks of other browsers' profiles, as records to merge into the list: a Chromium
// profile's "Bookmarks" file (JSON) and a Firefox profile's places.sqlite. Everything comes
// under one folder named after the source, in the source's order, titles and addresses as
// they are (a line break, which a qdf3 line cannot hold, becomes a blank).
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class WorkProgress;

// Every reader reports the bytes it has read through `progress` and stops when it is
// cancelled. It returns false, with `records` as before, when it cannot give the whole file:
// `failure` then says why.
class BookmarkImport {
public:
    enum Source { Ours, Chromium, Firefox, Netscape };
    enum Failure { NotBookmarks, Changed, Cancelled };

    // Which reader a file is for, by its name.
    static Source sourceOf(const QString& path);
    // The file of another browser under a folder named after its source.
    static bool read(Source source, const QString& path, QList<BookmarkRecord>& records,
                     WorkProgress* progress = nullptr, Failure* failure = nullptr);

    static bool readChromium(const QString& path, const QString& folderName,
                             QList<BookmarkRecord>& records, WorkProgress* progress = nullptr,
                             Failure* failure = nullptr);
    // The database is copied (with its write-ahead log) into a private folder first, so a
    // running Firefox neither blocks the read nor hides its newest bookmarks.
    static bool readFirefox(const QString& path, const QString& folderName,
                            QList<BookmarkRecord>& records, WorkProgress* progress = nullptr,
                            Failure* failure = nullptr);
    // A bookmark file of the Netscape family (as browsers export it), its DL nesting kept.
    static bool readNetscape(const QString& path, const QString& folderName,
                             QList<BookmarkRecord>& records, WorkProgress* progress = nullptr,
                             Failure* failure = nullptr);

    // What the user is told when the file changed while it was read.
    static QString changedMessage();

    // How an imported bookmark's date is kept: ISO 8601 in UTC ("2023-11-14T22:13:21Z").
    static QString dateText(qint64 secondsSince1970);
};

}  // namespace tw::browser
