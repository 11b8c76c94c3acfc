/*
 * Reads the bookmark files of other browsers into records for the list. sourceOf picks a reader by
 * file name and read calls it with a folder name for the source. Each reader builds its records in
 * a list of its own, headed by that folder at level 1, with the source's entries from level 2
 * down. Only after a last check for cancelling is that list appended to the caller's records, so a
 * failed or cancelled import leaves them as they were. Failures go through fail, which sets the
 * reason.
 */
#include "browser/bookmarks/BookmarkImport.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/NetscapeBookmarkFile.h"
#include "browser/bookmarks/SteadyFileRead.h"
#include "browser/bookmarks/WorkProgress.h"

namespace tw::browser {

// UTC keeps the text the same in whatever time zone the import runs: 1700000000 gives
// "2023-11-14T22:13:20Z".
QString BookmarkImport::dateText(qint64 secondsSince1970) {
    return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC).toString(Qt::ISODate);
}

namespace {

QString oneLine(QString text) {
    // The pair goes first, so that a CR LF becomes one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A file line keeps a lone LF inside its value, but a CR would end it.
QString lineFeedsOnly(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The base of every imported entry. The level is capped before it is narrowed to 16 bits, so a
// depth of 40 becomes 32 and a huge one cannot wrap. The kind is derived from the address after
// its line breaks are gone; folders and separators then set their own address and kind.
BookmarkRecord record(int depth, const QString& title, const QString& url) {
    BookmarkRecord r;
    // Anything deeper than a file can hold stays in the deepest folder it can.
    r.lev = static_cast<qint16>(std::min<int>(depth, kMaxBookmarkLevel));
    r.ttl = lineFeedsOnly(title);
    // Addresses lose their line breaks anyway when they are opened.
    r.url = oneLine(url);
    r.kind = kindFromUrl(r.url);
    return r;
}

BookmarkRecord folder(int depth, const QString& title) {
    BookmarkRecord r = record(depth, title, QString());
    r.url = QStringLiteral("<folder>");
    r.kind = Folder;
    return r;
}

// Chromium counts microseconds from 1601-01-01 UTC.
QString chromiumDate(const QJsonObject& node) {
    bool ok = false;
    // The date is stored as a string of digits. A missing or garbled one fails the conversion and
    // leaves the bookmark without a date.
    const qint64 micro = node.value(QLatin1String("date_added")).toString().toLongLong(&ok);
    constexpr qint64 kFrom1601 = 11644473600LL;
    if (!ok || micro <= 0) return QString();
    // 13344473600000000 microseconds are 13344473600 seconds; less the 11644473600 between 1601
    // and 1970 that is 1700000000, in November 2023.
    return BookmarkImport::dateText(micro / 1000000 - kFrom1601);
}

// Adds a folder before its children, which gives the depth-first order the list needs. A node of
// another type is dropped together with whatever is below it.
void chromiumNode(const QJsonObject& node, int depth, QList<BookmarkRecord>& out) {
    const QString type = node.value(QLatin1String("type")).toString();
    const QString name = node.value(QLatin1String("name")).toString();
    if (type == QLatin1String("url")) {
        out << record(depth, name, node.value(QLatin1String("url")).toString());
        out.last().dat = chromiumDate(node);
    } else if (type == QLatin1String("folder")) {
        out << folder(depth, name);
        out.last().dat = chromiumDate(node);
        for (const QJsonValue child : node.value(QLatin1String("children")).toArray())
            chromiumNode(child.toObject(), depth + 1, out);
    }
}

// Firefox stores its roots under names of its own and shows them under these.
QString firefoxRootTitle(const QString& guid, const QString& stored) {
    // The roots are told by their fixed ids, not by their stored titles; a folder with another id
    // keeps its title.
    if (guid == QLatin1String("menu________")) return QStringLiteral("Bookmarks Menu");
    if (guid == QLatin1String("toolbar_____")) return QStringLiteral("Bookmarks Toolbar");
    if (guid == QLatin1String("unfiled_____")) return QStringLiteral("Other Bookmarks");
    if (guid == QLatin1String("mobile______")) return QStringLiteral("Mobile Bookmarks");
    return stored;
}

// Returns false in each case, so a reader can set the reason and leave in one statement. A null
// pointer means the caller does not want the reason.
bool fail(BookmarkImport::Failure* failure, BookmarkImport::Failure why) {
    if (failure) *failure = why;
    return false;
}

// The whole file, or false with the reason.
bool readWhole(const QString& path, QByteArray& bytes, WorkProgress* progress,
               BookmarkImport::Failure* failure) {
    // An unreadable file falls out of the switch and is reported as NotBookmarks, like one with
    // the wrong content.
    switch (SteadyFileRead(progress).read(path, bytes)) {
        case SteadyFileRead::Ok:
            return true;
        case SteadyFileRead::Changed:
            return fail(failure, BookmarkImport::Changed);
        case SteadyFileRead::Cancelled:
            return fail(failure, BookmarkImport::Cancelled);
        case SteadyFileRead::Unreadable:
            break;
    }
    return fail(failure, BookmarkImport::NotBookmarks);
}

}  // namespace

// Goes by the name alone and does not open the file. The endings match in any letter case, but a
// bare "Bookmarks" must be spelled exactly so: "bookmarks" without an ending gives Ours.
BookmarkImport::Source BookmarkImport::sourceOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".sqlite"))) return Firefox;
    if (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html")))
        return Netscape;
    if (name == QLatin1String("Bookmarks") || lower.endsWith(QLatin1String(".json")))
        return Chromium;
    return Ours;
}

bool BookmarkImport::read(Source source, const QString& path, QList<BookmarkRecord>& records,
                          WorkProgress* progress, Failure* failure) {
    switch (source) {
        case Firefox:
            return readFirefox(path, QStringLiteral("Firefox"), records, progress, failure);
        case Netscape:
            // Only the last ending is cut off, so "my.old.html" gives a folder named "my.old".
            return readNetscape(path, QFileInfo(path).completeBaseName(), records, progress,
                                failure);
        case Chromium:
            return readChromium(path, QStringLiteral("Chromium"), records, progress, failure);
        case Ours:
            break;
    }
    // Our own files are not read here, so asking for them fails.
    return fail(failure, NotBookmarks);
}

bool BookmarkImport::readChromium(const QString& path, const QString& folderName,
                                  QList<BookmarkRecord>& records, WorkProgress* progress,
                                  Failure* failure) {
    QByteArray bytes;
    if (!readWhole(path, bytes, progress, failure)) return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // After a failed parse these lookups give empty objects, so the error can be tested afterwards
    // together with a missing or empty "roots".
    const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty())
        return fail(failure, NotBookmarks);
    QList<BookmarkRecord> out{folder(1, folderName)};
    // The bar first, as the browser shows them.
    for (const char* root : {"bookmark_bar", "other", "synced"}) {
        // A root that the file lacks comes back as an empty object and is left out.
        const QJsonObject node = roots.value(QLatin1String(root)).toObject();
        if (!node.isEmpty()) chromiumNode(node, 2, out);
    }
    // The last chance to cancel: past this point the records reach the caller.
    if (progress && progress->cancelled()) return fail(failure, Cancelled);
    records += out;
    return true;
}

bool BookmarkImport::readFirefox(const QString& path, const QString& folderName,
                                 QList<BookmarkRecord>& records, WorkProgress* progress,
                                 Failure* failure) {
    // The folder and the copies in it are deleted on every return. The database is closed before
    // that, since some systems do not delete open files.
    QTemporaryDir copyDir;
    if (!copyDir.isValid() || !QFile::exists(path)) return fail(failure, NotBookmarks);
    const QString copy = copyDir.filePath(QStringLiteral("places.sqlite"));
    // SQLite finds the log by the database's name plus "-wal", so the copy of the log must be
    // named after the copy of the database.
    const QString log = path + QLatin1String("-wal");
    // A running Firefox writes its log now and then: a copy that met a write is made again.
    SteadyFileRead::Result copied = SteadyFileRead::Changed;
    // At most three tries, and only a changed file leads to another; any other result ends the
    // loop at once.
    for (int attempt = 0; attempt < 3 && copied == SteadyFileRead::Changed; ++attempt) {
        QFile::remove(copy);
        // Otherwise a log left from an earlier try could be paired with a newer database when the
        // source no longer has one.
        QFile::remove(copy + QLatin1String("-wal"));
        SteadyFileRead reader(progress);
        // Both sizes are announced together, so the progress covers the database and its log as
        // one whole.
        reader.expect(SteadyFileRead::sizeOf(path) + SteadyFileRead::sizeOf(log));
        copied = reader.copy(path, copy);
        if (copied == SteadyFileRead::Ok && QFile::exists(log))
            copied = reader.copy(log, copy + QLatin1String("-wal"));
    }
    if (copied == SteadyFileRead::Changed) return fail(failure, Changed);
    if (copied == SteadyFileRead::Cancelled) return fail(failure, Cancelled);
    if (copied != SteadyFileRead::Ok) return fail(failure, NotBookmarks);

    sqlite3* db = nullptr;
    // Opened for writing because SQLite may have to work the log into the database; that touches
    // only the copy.
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        return fail(failure, NotBookmarks);
    }
    struct Row {
        qint64 id = 0, parent = 0;
        int type = 0;
        QString title, url, guid;
        qint64 added = 0;  // microseconds since 1970
    };
    QList<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    // The LEFT JOIN keeps folders and separators, which have no page row of their own. Sorting by
    // position within each parent gives siblings their shown order, and the id settles ties.
    const char* sql =
        "SELECT b.id, b.parent, b.type, b.title, p.url, b.guid, b.dateAdded FROM moz_bookmarks b "
        "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id";
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (!ok) {
        // A database without dates still has its bookmarks.
        sql =
            "SELECT b.id, b.parent, b.type, b.title, p.url, b.guid, NULL FROM moz_bookmarks b "
            "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id";
        // The NULL column keeps the column numbers the same; it reads as 0, which later means no
        // date.
        ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    const auto text = [&stmt](int column) {
        // The text is asked for before its length, because that call may convert the value to
        // UTF-8 and so change its byte count. A NULL column gives an empty string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt, column)) : QString();
    };
    int step = SQLITE_DONE;
    bool cancelled = false;
    while (ok && (step = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows.append({sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                     sqlite3_column_int(stmt, 2), text(3), text(4), text(5),
                     sqlite3_column_int64(stmt, 6)});
        if (rows.size() % 1024 == 0 && progress && progress->cancelled()) {
            cancelled = true;
            break;
        }
    }
    // Only SQLITE_DONE means that all rows came. A read error stops the loop too, and its partial
    // rows must not pass for the whole file.
    ok = ok && step == SQLITE_DONE;
    // The statement goes before the connection, which sqlite3_close would otherwise refuse to
    // close.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Tested before ok, since breaking off leaves step at SQLITE_ROW and would otherwise be
    // reported as NotBookmarks.
    if (cancelled) return fail(failure, Cancelled);
    if (!ok) return fail(failure, NotBookmarks);

    QHash<qint64, QList<int>> children;
    int root = -1;
    for (int i = 0; i < rows.size(); ++i) {
        // The root is kept out of the children, so it gives no record itself. The others are
        // listed by row index in query order, and thus by position.
        if (rows[i].guid == QLatin1String("root________"))
            root = i;
        else
            children[rows[i].parent].append(i);
    }
    if (root < 0) return fail(failure, NotBookmarks);
    QList<BookmarkRecord> out{folder(1, folderName)};
    // Depth first without recursion: a garbled file may nest without end or loop.
    struct Pending {
        int row;
        int depth;
    };
    QList<Pending> stack;
    // value() returns a copy, which the const reference keeps alive; a folder without children
    // gives an empty list.
    const QList<int>& top = children.value(rows[root].id);
    // Pushed from last to first, because the stack gives back the last one first: A, B, C go in as
    // C, B, A and A comes out first. Its own children then land above B, so they are written
    // before it.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        // Tags are a view of the bookmarks, not bookmarks of their own.
        if (rows[*it].guid != QLatin1String("tags________")) stack.append({*it, 2});
    }
    QList<bool> seen(rows.size(), false);
    while (!stack.isEmpty()) {
        const Pending p = stack.takeLast();
        // Each row is taken once at most, which ends the walk even when the parents form a loop.
        if (seen[p.row]) continue;
        seen[p.row] = true;
        const Row& r = rows[p.row];
        const QString added = r.added > 0 ? dateText(r.added / 1000000) : QString();
        if (r.type == 1) {
            // Saved searches have no page to open.
            if (!r.url.startsWith(QLatin1String("place:"))) {
                out << record(p.depth, r.title, r.url);
                out.last().dat = added;
            }
        } else if (r.type == 2) {
            // Only the folders right under the root stand at depth 2, so only there can a root's
            // title be replaced.
            out << folder(p.depth, p.depth == 2 ? firefoxRootTitle(r.guid, r.title) : r.title);
            out.last().dat = added;
            const QList<int>& kids = children.value(r.id);
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.append({*it, p.depth + 1});
        } else if (r.type == 3) {
            BookmarkRecord s = record(p.depth, QString(), QString());
            s.url = QStringLiteral("<separator>");
            s.kind = Separator;
            out << s;
        }
    }
    if (progress && progress->cancelled()) return fail(failure, Cancelled);
    records += out;
    return true;
}

// Follows the list marks of the file to find each entry's level. The outer list raises the depth
// from 1 to 2, so its entries land right under the source's folder; a list after a folder entry
// raises it to 3 for that folder's contents.
bool BookmarkImport::readNetscape(const QString& path, const QString& folderName,
                                  QList<BookmarkRecord>& records, WorkProgress* progress,
                                  Failure* failure) {
    QByteArray bytes;
    if (!readWhole(path, bytes, progress, failure)) return false;
    // The lines are read by their CR LF ends; exports today end them with LF alone.
    if (!bytes.contains("\r\n")) bytes.replace('\n', "\r\n");
    const QList<NetscapeBookmarkFile::Entry> entries = NetscapeBookmarkFile::parse(bytes);
    if (entries.isEmpty()) return fail(failure, NotBookmarks);
    QList<BookmarkRecord> out{folder(1, folderName)};
    // The file's outer list holds the entries of the source's folder.
    int depth = 1;
    for (const NetscapeBookmarkFile::Entry& e : entries) {
        switch (e.type) {
            case NetscapeBookmarkFile::Entry::ListOpen:
                ++depth;
                break;
            case NetscapeBookmarkFile::Entry::ListClose:
                // Surplus closing marks stop at 1, so lists opened after them still count from the
                // right level.
                depth = std::max(1, depth - 1);
                break;
            case NetscapeBookmarkFile::Entry::Separator: {
                // An entry outside any list would have depth 1 and stand beside the source's
                // folder; the lower bound of 2 keeps it inside.
                BookmarkRecord sep = record(std::max(2, depth), QString(), QString());
                sep.url = QStringLiteral("<separator>");
                sep.kind = Separator;
                out << sep;
                break;
            }
            case NetscapeBookmarkFile::Entry::Item:
                // An item without an address is a folder; its contents follow in the next list.
                if (e.url.isEmpty()) {
                    out << folder(std::max(2, depth), e.title);
                    out.last().com = e.comment;
                    out.last().dat = e.added > 0 ? dateText(e.added) : QString();
                } else if (!e.url.startsWith(QLatin1String("place:"))) {
                    // As from the profile: saved searches have no page to open.
                    out << record(std::max(2, depth), e.title, e.url);
                    out.last().com = e.comment;
                    out.last().dat = e.added > 0 ? dateText(e.added) : QString();
                }
                break;
        }
    }
    if (progress && progress->cancelled()) return fail(failure, Cancelled);
    records += out;
    return true;
}

// "None were imported" holds because the readers add to the caller's records only as their last
// step.
QString BookmarkImport::changedMessage() {
    return QStringLiteral(
        "The file changed while it was being read.\n"
        "None were imported. Please try again.");
}

}  // namespace tw::browser
