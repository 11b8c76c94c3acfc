#include "browser/bookmarks/Qdf3Format.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <string>

#include "browser/bookmarks/DataFileLines.h"

namespace tw::browser {

namespace {

QString valueOf(QByteArrayView line) { return QString::fromUtf8(line.sliced(4)); }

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

void appendLine(QByteArray& out, const char* key, const QString& value) {
    out.append(key);
    out.append(fieldBytes(value));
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
    const QByteArray text = DataFileLines::asUtf8(bytes);
    DataFileLines lines(text);
    QByteArrayView line;
    // Written files spell the key in lower case; other spellings just grow the list.
    records.reserve(records.size() + QByteArrayView(text).count("\nlev="));
    BookmarkRecord* current = nullptr;
    while (lines.next(line)) {
        if (line.size() < 4 || line[3] != '=') continue;
        if (DataFileLines::hasKey(line, "lev=")) {
            qint32 level = 1;
            if (!parseLevel(line.sliced(4), level)) return false;
            records.append(BookmarkRecord{});
            current = &records.last();
            current->lev = static_cast<qint16>(level);
            continue;
        }
        if (!current) continue;
        if (DataFileLines::hasKey(line, "ttl=")) {
            current->ttl = valueOf(line);
        } else if (DataFileLines::hasKey(line, "url=")) {
            current->url = valueOf(line);
        } else if (DataFileLines::hasKey(line, "com=")) {
            current->com = valueOf(line);
        } else if (DataFileLines::hasKey(line, "dat=")) {
            current->dat = valueOf(line);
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
    QByteArray out;
    qsizetype estimate = 64;
    for (qsizetype i = from; i < records.size(); ++i) {
        const BookmarkRecord& r = records.at(i);
        estimate += 40 + r.ttl.size() + r.url.size() + r.com.size() + r.dat.size();
    }
    out.reserve(estimate + estimate / 4);
    out.append(headerLine(userName, alternate));
    out.append("\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n");
    for (qsizetype i = from; i < records.size(); ++i) {
        const BookmarkRecord& r = records.at(i);
        out.append("lev=");
        out.append(QByteArray::number(r.lev));
        out.append("\r\n");
        appendLine(out, "ttl=", r.ttl);
        appendLine(out, "url=", r.url);
        if (!r.com.isEmpty()) appendLine(out, "com=", r.com);
        if (!r.dat.isEmpty()) appendLine(out, "dat=", r.dat);
    }
    return out;
}

}  // namespace tw::browser
