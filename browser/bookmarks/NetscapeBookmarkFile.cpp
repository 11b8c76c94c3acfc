/*
 * Reads a Netscape bookmarks file into a flat list of entries, where list-open and list-close
 * entries carry the nesting. reformatNetscapeFile() first settles which file to read, making a
 * copy with CR LF line ends if the original has bare LF. parse() then works line by line, choosing
 * by the first four bytes, and uses the small helpers to cut out addresses, titles and dates.
 */
#include "browser/bookmarks/NetscapeBookmarkFile.h"

#include <QFile>

#include "browser/bookmarks/SteadyFileRead.h"
#include "browser/bookmarks/WorkProgress.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/DataFileLines.h"

namespace tw::browser {

namespace {

QString utf8(QByteArrayView bytes) { return QString::fromUtf8(bytes.data(), bytes.size()); }

// Lower-cases ASCII letters only, so positions in the copy are positions in the line.
QByteArray asciiLower(QByteArrayView line) {
    QByteArray out(line.data(), line.size());
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The text between `from` and the first `end` after it; the rest of the line without one.
QByteArrayView until(QByteArrayView line, const QByteArray& lower, qsizetype from,
                     const char* end) {
    // The search runs in the lower-cased copy and the cut is made in the original line, so both
    // must have the same length. A start outside the line gives an empty view.
    if (from < 0 || from > line.size()) return {};
    const qsizetype stop = lower.indexOf(end, from);
    return line.sliced(from, (stop < 0 ? line.size() : stop) - from);
}

// ADD_DATE among the tag's attributes, between `from` and the tag's end; 0 when it is not
// there or is no number.
qint64 addDate(const QByteArray& lower, qsizetype from, qsizetype tagEnd) {
    static const QByteArray name = QByteArrayLiteral("add_date=\"");
    // A negative tagEnd means that the tag is not closed on this line.
    if (tagEnd < 0) return 0;
    const qsizetype at = lower.indexOf(name, from);
    if (at < 0 || at >= tagEnd) return 0;
    const qsizetype start = at + name.size();
    const qsizetype end = lower.indexOf('"', start);
    // The value's closing quote must also lie inside the tag, or text after it could be taken for
    // the date.
    if (end < 0 || end > tagEnd) return 0;
    bool ok = false;
    const qint64 seconds = QByteArrayView(lower).sliced(start, end - start).toLongLong(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

// Takes the name without its ampersand and semicolon. Named entities must match in exact letter
// case; numeric ones are decimal or, after an x, hexadecimal: "#65" and "#x41" both give "A". On
// false, out is left unchanged.
bool entityChar(QStringView name, QString& out) {
    static const struct {
        const char* name;
        char16_t c;
    } named[] = {{"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
                 {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'}};
    for (const auto& n : named) {
        if (name == QLatin1String(n.name)) {
            out = QChar(n.c);
            return true;
        }
    }
    if (name.size() < 2 || name[0] != QLatin1Char('#')) return false;
    const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
    const QStringView digits = name.mid(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8) return false;
    bool ok = false;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // Zero, surrogate halves and values above the Unicode range are no characters of their own and
    // are refused.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    const char32_t c = code;
    out = QString::fromUcs4(&c, 1);
    return true;
}

}  // namespace

QString NetscapeBookmarkFile::decodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) break;
        out += QStringView(text).mid(i, amp - i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), amp + 1);
        QString decoded;
        // Limits the name to nine characters, so an ampersand in plain text is not paired with a
        // semicolon far away. With the ampersand at 2 and the semicolon at 6, the name is the
        // three characters from 3.
        if (semi > amp + 1 && semi - amp <= 10 &&
            entityChar(QStringView(text).mid(amp + 1, semi - amp - 1), decoded)) {
            out += decoded;
            // Resuming after the semicolon means that an ampersand just decoded is not decoded a
            // second time.
            i = semi + 1;
        } else {
            // Not an entity: the ampersand is kept as text, and the search goes on with the next
            // character.
            out += QLatin1Char('&');
            i = amp + 1;
        }
    }
    out += QStringView(text).mid(i);
    return out;
}

NetscapeBookmarkFile::Reformatted NetscapeBookmarkFile::reformatNetscapeFile(
    const QString& path, const QString& programFolder, WorkProgress* progress) {
    Reformatted result;
    QByteArray bytes;
    if (SteadyFileRead(progress).read(path, bytes) != SteadyFileRead::Ok) return result;
    // One CR LF is enough for the file to be used as it is, and so is having no LF at all.
    if (bytes.contains("\r\n") || !bytes.contains('\n')) {
        result.ok = true;
        result.readPath = path;
        return result;
    }
    // No CR LF is present at this point, so the replacement cannot double a CR.
    bytes.replace("\n", "\r\n");
    const QString copy = DataFileAccess::createPrivateTempFile(programFolder, QStringLiteral("bmk"),
                                                               QStringLiteral("htm"));
    if (copy.isEmpty() || !DataFileAccess::replaceFile(copy, bytes)) {
        // If the contents cannot be written, the temporary file made above is deleted and the
        // result goes back without ok being set.
        if (!copy.isEmpty()) QFile::remove(copy);
        return result;
    }
    result.ok = true;
    result.readPath = copy;
    result.copied = true;
    return result;
}

QList<NetscapeBookmarkFile::Entry> NetscapeBookmarkFile::parse(const QByteArray& bytes,
                                                               qint32* lines,
                                                               WorkProgress* progress) {
    QList<Entry> entries;
    qint32 read = 0;
    // The reader's lines are views into this array, so it must outlive the loop; the progress
    // position below is also measured from its start.
    const QByteArray text = DataFileLines::asUtf8(bytes);
    DataFileLines reader(text);
    QByteArrayView line;
    static const QByteArray anchor = QByteArrayLiteral("<dt><a href=\"");
    static const QByteArray heading = QByteArrayLiteral("<dt><h");
    // A description runs from its DD to the next tag, over as many lines as it has.
    bool inDescription = false;
    while (reader.next(line)) {
        // Empty lines are not counted, so the number given back through lines may be lower than
        // the file's line count.
        if (line.isEmpty()) continue;
        ++read;
        if (progress && read % 4096 == 0)
            progress->step(line.data() - text.constData(), text.size());
        // Four bytes are enough to choose the branch, which saves lower-casing whole lines that
        // need no further search. The closing list tag is therefore compared without its final
        // bracket.
        const QByteArray lower = asciiLower(line.first(qMin<qsizetype>(4, line.size())));
        // entries.last() is valid here: the flag is set only when an entry exists, and nothing is
        // appended while it stays set.
        if (inDescription && !line.startsWith('<')) {
            entries.last().comment += QLatin1Char('\n') + decodeEntities(utf8(line));
            continue;
        }
        inDescription = false;
        if (lower == "<dd>") {
            // A description belongs to the entry just before it. After a list mark or a separator
            // it is dropped.
            if (!entries.isEmpty() && entries.last().type == Entry::Item) {
                entries.last().comment = decodeEntities(utf8(line.sliced(4).trimmed()));
                inDescription = true;
            }
        } else if (lower == "<dl>") {
            entries.append({Entry::ListOpen, {}, {}, {}});
        } else if (lower == "</dl") {
            entries.append({Entry::ListClose, {}, {}, {}});
        } else if (lower == "<hr>") {
            entries.append({Entry::Separator, {}, {}, {}});
        } else if (lower == "<dt>") {
            const QByteArray whole = asciiLower(line);
            Entry entry;
            if (const qsizetype a = whole.indexOf(anchor); a >= 0) {
                // The anchor pattern is 13 bytes long, so if it starts at 0 the address starts at
                // 13. An address of 20 bytes then has its closing quote at 33, where the search
                // for the date begins.
                const qsizetype urlStart = a + anchor.size();
                const QByteArrayView url = until(line, whole, urlStart, "\"");
                const qsizetype close = whole.indexOf('>', urlStart);
                entry.url = decodeEntities(utf8(url));
                entry.title = close < 0
                                  ? QString()
                                  : decodeEntities(utf8(until(line, whole, close + 1, "</a>")));
                entry.added = addDate(whole, urlStart + url.size(), close);
            } else if (const qsizetype h = whole.indexOf(heading); h >= 0) {
                // A heading leaves url empty. The search for the bracket starts after the pattern,
                // so it finds the end of the heading tag and not that of the DT.
                const qsizetype close = whole.indexOf('>', h + heading.size());
                entry.title = close < 0
                                  ? QString()
                                  : decodeEntities(utf8(until(line, whole, close + 1, "</h")));
                entry.added = addDate(whole, h, close);
            } else {
                // A DT with neither an anchor nor a heading adds no entry.
                continue;
            }
            entries.append(entry);
        }
    }
    if (lines) *lines = read;
    // Reports the full size at the end, so even a file too short for a step in the loop finishes
    // as complete.
    if (progress) progress->step(text.size(), text.size());
    return entries;
}

QString NetscapeBookmarkFile::reformatNotice() {
    return QStringLiteral(
        "In order for this program to be able to read\n"
        "your Netscape bookmarks file, a reformatted\n"
        "copy has been saved in the Tidewake folder.\n"
        "\n"
        "This reformatting will occur every time this\n"
        "file is loaded to ensure you are using the \n"
        "latest version of your Netscape Bookmarks.\n"
        "\n"
        "As a result of this reformatting, your Netscape\n"
        "bookmarks may not display properly.");
}

QString NetscapeBookmarkFile::loadFailedMessage() {
    return QStringLiteral(
        "An Error occurred while attempting to load the Netscape\n"
        "Navigator Bookmarks. They will not be loaded.\n"
        "\n"
        "You can manually search for the Netscape bookmark file\n"
        "on the Advanced page of the Tidewake Options dialog.");
}

}  // namespace tw::browser
