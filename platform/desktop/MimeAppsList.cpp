/*
 * Reads and edits mimeapps.list files line by line as text. defaultIn() and withDefault() work on
 * a string alone, while userDefault() and setUserDefault() feed them the files that userPaths()
 * lists, by way of readText() and writeText(). The order of userPaths() carries the precedence: a
 * lookup stops at the first list that names a default, so a change has to reach the earlier lists
 * that name another program as well as the general one.
 */
#include "platform/desktop/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tw::platform {

namespace {

const QString kDefaults = QStringLiteral("[Default Applications]");
const QString kRemoved = QStringLiteral("[Removed Associations]");

// Key and value of a "key=value" line; false for groups, comments and blank lines.
bool splitEntry(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char('['))) {
        return false;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // Rejects a line without "=" (-1) as well as one with nothing before it (0), so a key is not
    // empty because of a leading "=".
    if (eq <= 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

// Splits a semicolon list and drops blank items: "a.desktop; ;b.desktop;" gives two entries.
QStringList items(const QString& value) {
    QStringList list;
    for (const QString& item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty()) list << item.trimmed();
    }
    return list;
}

bool isOneOf(const QString& key, const QStringList& types) {
    return types.contains(key, Qt::CaseInsensitive);
}

QString configHome() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && !QDir::isRelativePath(configured)) return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A list that does not exist yet reads as empty text, from which withDefault() builds a new one.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

bool writeText(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text.toUtf8());
    return out.commit();
}

}  // namespace

QString MimeAppsList::userPath() { return configHome() + QStringLiteral("/mimeapps.list"); }

QStringList MimeAppsList::userPaths() {
    QStringList paths;
    const QString home = configHome();
    // With XDG_CURRENT_DESKTOP set to "ubuntu:GNOME" the result is ubuntu-mimeapps.list,
    // gnome-mimeapps.list and then mimeapps.list.
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A desktop name is a word; anything with a path in it names no list.
        if (desktop.contains(QLatin1Char('/')) || desktop.startsWith(QLatin1Char('.'))) continue;
        paths << home + QLatin1Char('/') + desktop.toLower() + QStringLiteral("-mimeapps.list");
    }
    paths << userPath();
    return paths;
}

QString MimeAppsList::defaultIn(const QString& text, const QString& type) {
    QString group;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            group = t;
            continue;
        }
        QString key;
        QString value;
        if (group != kDefaults || !splitEntry(line, key, value)) continue;
        // The first line for the type decides, even when its list has no items; value(0) then
        // gives an empty string and later lines are not looked at.
        if (key.compare(type, Qt::CaseInsensitive) == 0) return items(value).value(0);
    }
    return QString();
}

QString MimeAppsList::withDefault(const QString& text, const QString& desktopId,
                                  const QStringList& types) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text that ends in a newline splits into one extra empty item. Dropping it keeps the file
    // from growing by a blank line on each change, since the return adds the final newline again.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    QStringList out;
    QStringList written;  // types whose default line is in `out`, lower case
    QString group;
    bool firstDefaults = false;
    qsizetype insertAt = -1;  // after the last line of the first [Default Applications]
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            group = t;
            out << line;
            firstDefaults = group == kDefaults && insertAt < 0;
            // Points right behind the heading at first, so a group without any lines can still
            // take new ones.
            if (firstDefaults) insertAt = out.size();
            continue;
        }
        QString key;
        QString value;
        const bool ours = splitEntry(line, key, value) && isOneOf(key, types);
        if (ours && group == kDefaults) {
            if (written.contains(key.toLower())) continue;  // a second line would contradict
            written << key.toLower();
            // Replaces the whole value, including further programs that the old line listed after
            // its first.
            out << key + QLatin1Char('=') + desktopId;
        } else if (ours && group == kRemoved) {
            QStringList kept = items(value);
            // Only this program is taken out: "a.desktop;tidewake.desktop;" becomes "a.desktop;"
            // when desktopId is "tidewake.desktop". A line left without items is dropped.
            kept.removeAll(desktopId);
            if (kept.isEmpty()) continue;
            out << key + QLatin1Char('=') + kept.join(QLatin1Char(';')) + QLatin1Char(';');
        } else {
            out << line;
        }
        // Blank lines do not move the mark, so additions land before the gap that precedes the
        // next group. For a heading, one entry, a blank line and another heading, insertAt ends at
        // 2, the index of the blank line.
        if (firstDefaults && !t.isEmpty()) insertAt = out.size();
    }

    QStringList missing;
    for (const QString& type : types) {
        if (!written.contains(type.toLower())) missing << type + QLatin1Char('=') + desktopId;
    }
    if (!missing.isEmpty()) {
        if (insertAt >= 0) {
            // insertAt is an index into `out`, which has only been appended to since, so it still
            // fits; adding i keeps the order of `types`.
            for (qsizetype i = 0; i < missing.size(); ++i) out.insert(insertAt + i, missing.at(i));
        } else {
            // Sets the new group off with a blank line, unless the text is empty or already ends
            // with one.
            if (!out.isEmpty() && !out.last().trimmed().isEmpty()) out << QString();
            out << kDefaults;
            out << missing;
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString MimeAppsList::userDefault(const QString& type) {
    for (const QString& path : userPaths()) {
        const QString found = defaultIn(readText(path), type);
        if (!found.isEmpty()) return found;
    }
    return QString();
}

bool MimeAppsList::setUserDefault(const QString& desktopId, const QStringList& types) {
    bool ok = true;
    const QString general = userPath();
    for (const QString& path : userPaths()) {
        // The general list is written last and in every case; the others change only when they
        // stand in the way.
        if (path == general) continue;
        const QString text = readText(path);
        bool overrides = false;
        for (const QString& type : types) {
            const QString named = defaultIn(text, type);
            // One type with another program is enough. The list then gets lines for all of
            // `types`, including those it did not name before.
            overrides = overrides || (!named.isEmpty() && named != desktopId);
        }
        // writeText() stands before `&& ok` so that an earlier failure does not short-circuit it:
        // the remaining files are still written, and the failure is still reported.
        if (overrides) ok = writeText(path, withDefault(text, desktopId, types)) && ok;
    }
    return writeText(general, withDefault(readText(general), desktopId, types)) && ok;
}

}  // namespace tw::platform
