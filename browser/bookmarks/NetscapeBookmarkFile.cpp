#include "browser/bookmarks/NetscapeBookmarkFile.h"

#include <QFile>
#include <QStringList>
#include <cctype>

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

// One tag of the file: its name lower-cased ("dt", "/dl", "a", ...), where its attributes
// begin and where it ends (after its ">"; at its line's end or the text's without one).
struct Tag {
    QByteArray name;
    qsizetype attributes = 0;
    qsizetype end = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The tag at `at` (a "<"). A quoted attribute value may hold ">" and "<" (exports write
// bookmarklets and data: addresses so), but never a line end: a quote left open ends the
// tag with its line, so one cut line does not swallow the rest of the file.
Tag readTag(QByteArrayView text, qsizetype at) {
    Tag tag;
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    // "<" before anything but a name is text ("a < b"), and so is "<!...>".
    if (i >= text.size() || std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
        tag.end = at + 1;
        return tag;
    }
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) != 0)) ++i;
    tag.name = asciiLower(text.sliced(at + 1, i - at - 1));
    tag.attributes = i;
    char quote = 0;
    char before = 0;  // the last character outside a value and its blanks
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (isLineEnd(c)) break;
            if (c == quote) quote = 0;
        } else if ((c == '"' || c == '\'') && before == '=') {
            quote = c;
        } else if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (quote == 0 && !isBlank(c)) before = c;
    }
    tag.end = i;
    return tag;
}

// The value of the attribute `name` (lower case) between `from` and `to`; a null view when
// the tag has none.
QByteArrayView attribute(QByteArrayView text, qsizetype from, qsizetype to, QByteArrayView name) {
    qsizetype i = from;
    while (i < to) {
        while (i < to && isBlank(text[i])) ++i;
        const qsizetype nameStart = i;
        while (i < to && !isBlank(text[i]) && text[i] != '=' && text[i] != '>') ++i;
        const bool wanted = asciiLower(text.sliced(nameStart, i - nameStart)) == name;
        if (i == nameStart) {
            ++i;
            continue;
        }
        while (i < to && isBlank(text[i])) ++i;
        if (i >= to || text[i] != '=') {
            if (wanted) return text.sliced(i, 0);
            continue;
        }
        ++i;
        while (i < to && isBlank(text[i])) ++i;
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        if (i < to && (text[i] == '"' || text[i] == '\'')) {
            const char quote = text[i];
            valueStart = ++i;
            while (i < to && text[i] != quote && !isLineEnd(text[i])) ++i;
            valueEnd = i;
            if (i < to) ++i;
        } else {
            while (i < to && !isBlank(text[i]) && text[i] != '>') ++i;
            valueEnd = i;
        }
        if (wanted) return text.sliced(valueStart, valueEnd - valueStart);
    }
    return {};
}

// ADD_DATE: seconds since 1970; 0 when it is not there or is no number.
qint64 addDate(QByteArrayView text, const Tag& tag) {
    bool ok = false;
    const qint64 seconds =
        attribute(text, tag.attributes, tag.end, "add_date").trimmed().toLongLong(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

// A heading of the family's files ("<h3>"); the file's own "<h1>" only after a "<dt>".
bool isHeading(const QByteArray& name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The tags that end an entry's title or description even where its own end tag is missing.
bool isStructure(const QByteArray& name) {
    return name == "dt" || name == "dd" || name == "dl" || name == "/dl" || name == "hr" ||
           name == "a" || isHeading(name);
}

// A description's lines, each without blanks at either end, empty ones left out.
QString descriptionText(QByteArrayView text) {
    QStringList lines;
    for (const QByteArray& line :
         QByteArray(text.data(), text.size()).replace('\r', '\n').split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines << utf8(trimmed);
    }
    return lines.join(QLatin1Char('\n'));
}

// A title as it stands, its line breaks as LF.
QString titleText(QByteArrayView text) {
    QString title = utf8(text);
    title.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    title.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return title;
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
    const QByteArray text = DataFileLines::asUtf8(bytes);
    if (lines) {
        qint32 read = 0;
        DataFileLines reader(text);
        for (QByteArrayView line; reader.next(line);) read += line.isEmpty() ? 0 : 1;
        *lines = read;
    }
    // Read by tags, not by lines: exports put a rule and the next entry on one line, and a
    // title or a description may run over several.
    bool afterDt = false;  // the last tag was a "<dt>": an anchor or heading makes an entry
    qsizetype pos = 0;
    qint64 tags = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf('<', pos);
        if (open < 0) break;
        if (progress && ++tags % 4096 == 0) progress->step(open, text.size());
        // A view: a copy of the rest of the text at every tag made long files take seconds.
        if (QByteArrayView(text).sliced(open).startsWith("<!--")) {
            const qsizetype close = text.indexOf("-->", open + 4);
            pos = close < 0 ? text.size() : close + 3;
            continue;
        }
        const Tag tag = readTag(text, open);
        pos = tag.end;
        if (tag.name == "dt") {
            afterDt = true;
            continue;
        }
        const bool opensEntry = afterDt && (tag.name == "a" || isHeading(tag.name));
        afterDt = false;
        if (opensEntry) {
            Entry entry;
            if (tag.name == "a") {
                const QByteArrayView href = attribute(text, tag.attributes, tag.end, "href");
                // An anchor without an address is no bookmark, nor a folder.
                if (href.isNull()) continue;
                entry.url = decodeEntities(utf8(href));
            }
            entry.added = addDate(text, tag);
            // The title runs to its end tag; a missing one ends at the next entry or list.
            const QByteArray endTag = '/' + tag.name;
            qsizetype titleEnd = text.indexOf('<', pos);
            bool ended = false;
            for (; titleEnd >= 0; titleEnd = text.indexOf('<', titleEnd)) {
                const Tag inner = readTag(text, titleEnd);
                ended = inner.name == endTag;
                if (ended || isStructure(inner.name)) {
                    pos = ended ? inner.end : titleEnd;
                    break;
                }
                titleEnd = inner.end;  // any other tag belongs to the title, as it stands
            }
            if (titleEnd < 0) titleEnd = pos = text.size();
            entry.title =
                decodeEntities(titleText(QByteArrayView(text).sliced(tag.end, titleEnd - tag.end)));
            // Without its end tag the title took the line end before the next entry too.
            if (!ended) entry.title = entry.title.trimmed();
            entries.append(entry);
        } else if (tag.name == "dd") {
            // The description runs to the next tag; it belongs to the entry right before it.
            qsizetype stop = text.indexOf('<', pos);
            if (stop < 0) stop = text.size();
            if (!entries.isEmpty() && entries.last().type == Entry::Item)
                entries.last().comment =
                    decodeEntities(descriptionText(QByteArrayView(text).sliced(pos, stop - pos)));
            pos = stop;
        } else if (tag.name == "dl") {
            entries.append({Entry::ListOpen, {}, {}, {}});
        } else if (tag.name == "/dl") {
            entries.append({Entry::ListClose, {}, {}, {}});
        } else if (tag.name == "hr") {
            entries.append({Entry::Separator, {}, {}, {}});
        }
    }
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
