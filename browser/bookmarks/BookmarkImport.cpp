#include "browser/bookmarks/BookmarkImport.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/NetscapeBookmarkFile.h"

namespace tw::browser {

namespace {

QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

BookmarkRecord record(int depth, const QString& title, const QString& url) {
    BookmarkRecord r;
    // Anything deeper than a file can hold stays in the deepest folder it can.
    r.lev = static_cast<qint16>(std::min<int>(depth, kMaxBookmarkLevel));
    r.ttl = oneLine(title);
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

void chromiumNode(const QJsonObject& node, int depth, QList<BookmarkRecord>& out) {
    const QString type = node.value(QLatin1String("type")).toString();
    const QString name = node.value(QLatin1String("name")).toString();
    if (type == QLatin1String("url")) {
        out << record(depth, name, node.value(QLatin1String("url")).toString());
    } else if (type == QLatin1String("folder")) {
        out << folder(depth, name);
        for (const QJsonValue child : node.value(QLatin1String("children")).toArray())
            chromiumNode(child.toObject(), depth + 1, out);
    }
}

}  // namespace

bool BookmarkImport::readChromium(const QString& path, const QString& folderName,
                                  QList<BookmarkRecord>& records) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject roots = doc.object().value(QLatin1String("roots")).toObject();
    if (error.error != QJsonParseError::NoError || roots.isEmpty()) return false;
    QList<BookmarkRecord> out{folder(1, folderName)};
    // The bar first, as the browser shows them.
    for (const char* root : {"bookmark_bar", "other", "synced"}) {
        const QJsonObject node = roots.value(QLatin1String(root)).toObject();
        if (!node.isEmpty()) chromiumNode(node, 2, out);
    }
    records += out;
    return true;
}

bool BookmarkImport::readFirefox(const QString& path, const QString& folderName,
                                 QList<BookmarkRecord>& records) {
    QTemporaryDir copyDir;
    if (!copyDir.isValid() || !QFile::exists(path)) return false;
    const QString copy = copyDir.filePath(QStringLiteral("places.sqlite"));
    if (!QFile::copy(path, copy)) return false;
    if (QFile::exists(path + QLatin1String("-wal"))) QFile::copy(path + "-wal", copy + "-wal");
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    struct Row {
        qint64 id = 0, parent = 0;
        int type = 0;
        QString title, url, guid;
    };
    QList<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT b.id, b.parent, b.type, b.title, p.url, b.guid FROM moz_bookmarks b "
        "LEFT JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position, b.id";
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    const auto text = [&stmt](int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt, column)) : QString();
    };
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows.append({sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                     sqlite3_column_int(stmt, 2), text(3), text(4), text(5)});
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!ok) return false;

    QHash<qint64, QList<int>> children;
    int root = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].guid == QLatin1String("root________"))
            root = i;
        else
            children[rows[i].parent].append(i);
    }
    if (root < 0) return false;
    QList<BookmarkRecord> out{folder(1, folderName)};
    // Depth first without recursion: a garbled file may nest without end or loop.
    struct Pending {
        int row;
        int depth;
    };
    QList<Pending> stack;
    const QList<int>& top = children.value(rows[root].id);
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        // Tags are a view of the bookmarks, not bookmarks of their own.
        if (rows[*it].guid != QLatin1String("tags________")) stack.append({*it, 2});
    }
    QList<bool> seen(rows.size(), false);
    while (!stack.isEmpty()) {
        const Pending p = stack.takeLast();
        if (seen[p.row]) continue;
        seen[p.row] = true;
        const Row& r = rows[p.row];
        if (r.type == 1) {
            // Saved searches have no page to open.
            if (!r.url.startsWith(QLatin1String("place:"))) out << record(p.depth, r.title, r.url);
        } else if (r.type == 2) {
            out << folder(p.depth, r.title);
            const QList<int>& kids = children.value(r.id);
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.append({*it, p.depth + 1});
        } else if (r.type == 3) {
            BookmarkRecord s = record(p.depth, QString(), QString());
            s.url = QStringLiteral("<separator>");
            s.kind = Separator;
            out << s;
        }
    }
    records += out;
    return true;
}

bool BookmarkImport::readNetscape(const QString& path, const QString& folderName,
                                  QList<BookmarkRecord>& records) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    // The lines are read by their CR LF ends; exports today end them with LF alone.
    if (!bytes.contains("\r\n")) bytes.replace('\n', "\r\n");
    const QList<NetscapeBookmarkFile::Entry> entries = NetscapeBookmarkFile::parse(bytes);
    if (entries.isEmpty()) return false;
    QList<BookmarkRecord> out{folder(1, folderName)};
    // The file's outer list holds the entries of the source's folder.
    int depth = 1;
    for (const NetscapeBookmarkFile::Entry& e : entries) {
        switch (e.type) {
            case NetscapeBookmarkFile::Entry::ListOpen:
                ++depth;
                break;
            case NetscapeBookmarkFile::Entry::ListClose:
                depth = std::max(1, depth - 1);
                break;
            case NetscapeBookmarkFile::Entry::Separator: {
                BookmarkRecord sep = record(std::max(2, depth), QString(), QString());
                sep.url = QStringLiteral("<separator>");
                sep.kind = Separator;
                out << sep;
                break;
            }
            case NetscapeBookmarkFile::Entry::Item:
                if (e.url.isEmpty()) {
                    out << folder(std::max(2, depth), e.title);
                    out.last().com = e.comment;
                } else if (!e.url.startsWith(QLatin1String("place:"))) {
                    // As from the profile: saved searches have no page to open.
                    out << record(std::max(2, depth), e.title, e.url);
                    out.last().com = e.comment;
                }
                break;
        }
    }
    records += out;
    return true;
}

}  // namespace tw::browser
