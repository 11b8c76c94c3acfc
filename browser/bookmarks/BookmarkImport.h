#pragma once
// Bookmarks of other browsers' profiles, as records to merge into the list: a Chromium
// profile's "Bookmarks" file (JSON) and a Firefox profile's places.sqlite. Everything comes
// under one folder named after the source, in the source's order, titles and addresses as
// they are (a line break, which a qdf3 line cannot hold, becomes a blank).
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class BookmarkImport {
public:
    // False (and `records` as before) when the file cannot be read as such a profile file.
    static bool readChromium(const QString& path, const QString& folderName,
                             QList<BookmarkRecord>& records);
    // The database is copied (with its write-ahead log) into a private folder first, so a
    // running Firefox neither blocks the read nor hides its newest bookmarks.
    static bool readFirefox(const QString& path, const QString& folderName,
                            QList<BookmarkRecord>& records);
    // A bookmark file of the Netscape family (as browsers export it), its DL nesting kept.
    static bool readNetscape(const QString& path, const QString& folderName,
                             QList<BookmarkRecord>& records);
};

}  // namespace tw::browser
