#pragma once
// One entry of the bookmark list.
#include <QString>
#include <QtGlobal>

namespace tw::browser {

enum BookmarkKind : qint16 { Bookmark = 0, Folder = 1, Separator = 2 };

struct BookmarkRecord {
    qint16 kind = Bookmark;
    qint16 lev = 1;
    QString ttl;
    QString url;
    QString com;
    QString dat;
    QString nodeKey;  // the editor's tree key; never stored in the file

    bool operator==(const BookmarkRecord&) const = default;
};

// The kind is never stored: it follows from the address, compared exactly.
inline qint16 kindFromUrl(const QString& url) {
    if (url.isEmpty() || url.front() != QLatin1Char('<')) return Bookmark;
    if (url == QLatin1String("<separator>")) return Separator;
    if (url == QLatin1String("<folder>")) return Folder;
    return Bookmark;
}

}  // namespace tw::browser

// Lists of records grow by moving their bytes.
Q_DECLARE_TYPEINFO(tw::browser::BookmarkRecord, Q_RELOCATABLE_TYPE);
