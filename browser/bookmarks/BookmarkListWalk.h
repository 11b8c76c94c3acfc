#pragma once
// The walk both HTML writers make over the bookmark list: records in list order, a folder
// opening a nested list that is closed right after its last descendant (innermost first),
// every list still open closed after the last record.
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class BookmarkListWalk {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // `indent` is two spaces per level of the record (of the folder, when closing).
        virtual void bookmark(const BookmarkRecord& record, const QString& indent) = 0;
        virtual void folderOpen(const BookmarkRecord& record, const QString& indent) = 0;
        virtual void folderClose(const QString& indent) = 0;
        virtual void separator(const BookmarkRecord& record) = 0;
    };

    // Walks records[from..].
    static void walk(const QList<BookmarkRecord>& records, qsizetype from, Visitor& visitor);

    // The escaped link of a bookmark: its address, its comment as the hover title, its title.
    static QString anchor(const BookmarkRecord& record);
};

}  // namespace tw::browser
