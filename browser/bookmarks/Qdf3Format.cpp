#include "browser/bookmarks/Qdf3Format.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "browser/datafiles/DataFileLines.h"

namespace tw::browser {

namespace {

QString valueOf(QByteArrayView line) { return QString::fromUtf8(line.sliced(4)); }

// Folders and separators are many and all carry one of two addresses: they share one copy.
QString urlOf(QByteArrayView line) {
    const QByteArrayView value = line.sliced(4);
    if (value == "<folder>") return QStringLiteral("<folder>");
    if (value == "<separator>") return QStringLiteral("<separator>");
    return QString::fromUtf8(value);
}

// Lines that start with "lev=", found with the C library's fast search.
qsizetype countRecordLines(QByteArrayView text) {
    qsizetype count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (const void* hit = memmem(at, static_cast<size_t>(end - at), "\nlev=", 5)) {
        ++count;
        at = static_cast<const char*>(hit) + 5;
    }
    return count;
}

// The three letters before "=" in lower case, as one number to switch on.
constexpr quint32 key(const char (&name)[4]) {
    return quint32(uchar(name[0])) << 16 | quint32(uchar(name[1])) << 8 | quint32(uchar(name[2]));
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

quint32 keyOf(QByteArrayView line) {
    return quint32(uchar(lowerAscii(line[0]))) << 16 | quint32(uchar(lowerAscii(line[1]))) << 8 |
           quint32(uchar(lowerAscii(line[2])));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: sign, digits with an optional point, an optional exponent.
bool parseNumber(QByteArrayView text, double& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const qsizetype start = i;
    bool digits = false;
    while (i < n && isDigit(text[i])) ++i, digits = true;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !isDigit(text[i])) return false;
        while (i < n && isDigit(text[i])) ++i;
    }
    if (i != n) return false;
    const std::string body(text.data() + start, static_cast<size_t>(n - start));
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) return false;
    if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
    if (negative) value = -value;
    return true;
}

// Values never carry CR: a CR would end the line and start a field of its own.
QByteArray fieldBytes(const QString& value) {
    if (!value.contains(QChar('\r'))) return value.toUtf8();
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text.toUtf8();
}

// Builds the file in one buffer: fields go straight in, without a converted copy of their own.
class FileBuffer {
public:
    explicit FileBuffer(qsizetype estimate) { out_.resize(estimate); }

    void append(QByteArrayView bytes) {
        char* to = room(bytes.size());
        std::memcpy(to, bytes.data(), static_cast<size_t>(bytes.size()));
        used_ += bytes.size();
    }

    void appendNumber(qint32 value) {
        char* to = room(12);
        used_ = std::to_chars(to, to + 12, value).ptr - out_.data();
    }

    // The value as UTF-8 with any CR made a LF (see fieldBytes).
    void appendField(const QString& value) {
        const qsizetype n = value.size();
        const char16_t* from = QStringView(value).utf16();
        char* to = room(n);
        // Plain ASCII without CR is the rule; anything else takes the general way.
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = from[i];
            if (c >= 0x80 || c == u'\r') return append(fieldBytes(value));
            to[i] = static_cast<char>(c);
        }
        used_ += n;
    }

    QByteArray take() {
        out_.resize(used_);
        return std::move(out_);
    }

private:
    char* room(qsizetype n) {
        if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n));
        return out_.data() + used_;
    }

    QByteArray out_;
    qsizetype used_ = 0;
};

void appendLine(FileBuffer& out, QByteArrayView key, const QString& value) {
    out.append(key);
    out.appendField(value);
    out.append("\r\n");
}

}  // namespace

bool Qdf3Format::parseLevel(QByteArrayView text, qint32& level) {
    text = text.trimmed();
    // Plain small numbers are the rule; read them without the general path.
    if (!text.isEmpty() && text.size() <= 4) {
        bool plain = true;
        qint32 v = 0;
        for (const char c : text) {
            if (!isDigit(c)) {
                plain = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (plain) {
            level = v;
            return true;
        }
    }
    double value = 0;
    if (!parseNumber(text, value)) {
        level = 1;
        return true;
    }
    // The current rounding mode of the C library is to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
    level = static_cast<qint32>(rounded);
    return true;
}

bool Qdf3Format::read(const QByteArray& bytes, QList<BookmarkRecord>& records) {
    // One check of the whole file; valid UTF-8 (the rule) is then read in place, field by field.
    if (!bytes.isValidUtf8()) return readUtf8(DataFileLines::asUtf8(bytes), records);
    return readUtf8(bytes, records);
}

bool Qdf3Format::readUtf8(QByteArrayView text, QList<BookmarkRecord>& records) {
    DataFileLines lines(text);
    QByteArrayView line;
    // Written files spell the key in lower case; other spellings just grow the list.
    records.reserve(records.size() + countRecordLines(text));
    BookmarkRecord* current = nullptr;
    while (lines.next(line)) {
        if (line.size() < 4 || line[3] != '=') continue;
        switch (keyOf(line)) {
            case key("lev"): {
                qint32 level = 1;
                if (!parseLevel(line.sliced(4), level)) return false;
                current = &records.emplaceBack();
                current->lev = static_cast<qint16>(level);
                break;
            }
            case key("ttl"):
                if (current) current->ttl = valueOf(line);
                break;
            case key("url"):
                if (current) current->url = urlOf(line);
                break;
            case key("com"):
                if (current) current->com = valueOf(line);
                break;
            case key("dat"):
                if (current) current->dat = valueOf(line);
                break;
            default:
                break;
        }
    }
    return true;
}

QByteArray Qdf3Format::headerLine(const QString& userName, bool alternate) {
    QByteArray line = "Halvorn Tidewake Browser <User Bookmarks for " + fieldBytes(userName) + ">";
    if (alternate) line += " (alternate file)";
    return line;
}

QByteArray Qdf3Format::write(const QList<BookmarkRecord>& records, qsizetype from,
                             const QString& userName, bool alternate) {
    qsizetype estimate = 64 + userName.size() * 3;
    for (qsizetype i = from; i < records.size(); ++i) {
        const BookmarkRecord& r = records.at(i);
        estimate += 40 + r.ttl.size() + r.url.size() + r.com.size() + r.dat.size();
    }
    FileBuffer out(estimate + estimate / 8);
    out.append(headerLine(userName, alternate));
    out.append("\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n");
    for (qsizetype i = from; i < records.size(); ++i) {
        const BookmarkRecord& r = records.at(i);
        out.append("lev=");
        out.appendNumber(r.lev);
        out.append("\r\n");
        appendLine(out, "ttl=", r.ttl);
        appendLine(out, "url=", r.url);
        if (!r.com.isEmpty()) appendLine(out, "com=", r.com);
        if (!r.dat.isEmpty()) appendLine(out, "dat=", r.dat);
    }
    return out.take();
}

}  // namespace tw::browser
