/*
 * Turns a links file into a list and back, one keyed line per field. A "nme=" line opens a record
 * and the lines after it fill the last one, so the name must come first. The empty record that
 * write puts in front is read back as a nameless entry: an empty index 0 and link A come back as
 * empty, empty, A, so callers have to skip blank names.
 */
#include "browser/links/Qdf4Format.h"

#include "browser/datafiles/DataFileLines.h"

namespace tw::browser {

namespace {

// Values never carry a line break: it would end the line and start a field of its own.
QByteArray fieldBytes(const QString& value) {
    if (!value.contains(QChar('\r')) && !value.contains(QChar('\n'))) return value.toUtf8();
    QString text = value;
    // The pair goes first, so that CR LF becomes one space and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\r'), QChar(' '));
    text.replace(QChar('\n'), QChar(' '));
    return text.toUtf8();
}

}  // namespace

QList<LinkRecord> Qdf4Format::read(const QByteArray& bytes) {
    const QByteArray text = DataFileLines::asUtf8(bytes);
    QList<LinkRecord> links{LinkRecord{}};
    DataFileLines lines(text);
    QByteArrayView line;
    while (lines.next(line)) {
        // The length test guards line[3]; "format=" fails here, while "tag=" passes but matches no
        // key below.
        if (line.size() < 4 || line[3] != '=') continue;
        const QString value = QString::fromUtf8(line.sliced(4));
        if (DataFileLines::hasKey(line, "nme=")) {
            links.append(LinkRecord{value, QString(), QString()});
        } else if (DataFileLines::hasKey(line, "url=")) {
            links.last().address = value;
        } else if (DataFileLines::hasKey(line, "tip=")) {
            links.last().tooltip = value;
        }
    }
    return links;
}

QByteArray Qdf4Format::write(const QList<LinkRecord>& links, const QString& userName,
                             bool alternate) {
    QByteArray out = "Halvorn Tidewake Browser <User Links for " + fieldBytes(userName) + ">";
    if (alternate) out += " (alternate file)";
    out += "\r\nformat=qdf4\r\nparam=\r\ntag=\r\n\r\n";
    for (qsizetype i = 0; i < links.size(); ++i) {
        const LinkRecord link = i == 0 ? LinkRecord{} : links.at(i);
        out += "nme=" + fieldBytes(link.name) + "\r\n";
        out += "url=" + fieldBytes(link.address) + "\r\n";
        out += "tip=" + fieldBytes(link.tooltip) + "\r\n";
    }
    // An empty list still yields the one empty record.
    if (links.isEmpty()) out += "nme=\r\nurl=\r\ntip=\r\n";
    return out;
}

}  // namespace tw::browser
