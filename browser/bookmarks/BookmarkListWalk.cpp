/*
 * Turns the flat, depth-first list into nested calls on a visitor. A record at or above an open
 * folder's level closes that folder first, and folders still open at the end are closed last, so
 * each folderOpen gets its folderClose. anchor builds the link markup for one bookmark.
 */
#include "browser/bookmarks/BookmarkListWalk.h"

#include <algorithm>

#include "browser/datafiles/HtmlEscape.h"

namespace tw::browser {

namespace {
QString indentFor(qint16 level) { return QString(2 * std::max<int>(level, 0), QLatin1Char(' ')); }
}  // namespace

void BookmarkListWalk::walk(const QList<BookmarkRecord>& records, qsizetype from,
                            Visitor& visitor) {
    QList<qint16> open;  // levels of the folders whose lists are open, outermost first
    for (qsizetype i = from; i < records.size(); ++i) {
        const BookmarkRecord& record = records.at(i);
        // With folders at levels 1 and 2 open, a record at level 1 closes 2, then 1.
        while (!open.isEmpty() && open.last() >= record.lev) {
            visitor.folderClose(indentFor(open.takeLast()));
        }
        switch (record.kind) {
            case Folder:
                visitor.folderOpen(record, indentFor(record.lev));
                open.append(record.lev);
                break;
            case Separator:
                visitor.separator(record);
                break;
            default:
                visitor.bookmark(record, indentFor(record.lev));
                break;
        }
    }
    while (!open.isEmpty()) visitor.folderClose(indentFor(open.takeLast()));
}

QString BookmarkListWalk::anchor(const BookmarkRecord& r) {
    QString link = QStringLiteral("<a href=\"") + htmlAttributeEscape(r.url) + '"';
    // A comment of blanks alone gives no title attribute.
    const QString comment = r.com.trimmed();
    if (!comment.isEmpty())
        link += QStringLiteral(" title=\"") + htmlAttributeEscape(comment) + '"';
    return link + '>' + htmlEscape(r.ttl) + QStringLiteral("</a>");
}

}  // namespace tw::browser
