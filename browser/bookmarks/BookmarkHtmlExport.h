#pragma once
// Save As HTML: the bookmark list as a page in the nested-definition-list layout that other
// browsers read as a bookmark file.
#include <QByteArray>
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

class TidewakeL;

namespace tw::browser {

class BookmarkHtmlExport {
public:
    // The page for records[1..]; `homeUrl` is the product's home address.
    static QByteArray exportHtml(const QList<BookmarkRecord>& records, const QString& userName,
                                 const QString& homeUrl);
    // exportBookmarksHtml: writes the page to `path` (nothing for an empty path), taking the
    // user name and home address from the library. False on a write error, which the
    // caller reports with the code "0218".
    static bool exportBookmarksHtml(const QList<BookmarkRecord>& records, TidewakeL& library,
                                    const QString& path, QString* error = nullptr);

    // Lines the bookmarks page shares with the export.
    static QString doctypeLine();
    static QString contentTypeLine();
    static QString bodyLine();
    static QString backgroundLine();
};

}  // namespace tw::browser
