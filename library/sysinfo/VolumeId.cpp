/*
 * Finds a volume's link by comparing where each link leads with where the device path leads, then
 * decodes the link's name. serialFromUuid takes such a name and reduces it to 32 bits.
 */
#include "library/sysinfo/VolumeId.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw::library {

namespace {

bool isHex(const QString& text) {
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))) {
            return false;
        }
    }
    return !text.isEmpty();
}

}  // namespace

QString VolumeId::decodeLinkName(const QString& name) {
    QByteArray out;
    const QByteArray raw = QFile::encodeName(name);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == '\\' && i + 3 < raw.size() && raw.at(i + 1) == 'x') {
            bool ok = false;
            const int value = raw.mid(i + 2, 2).toInt(&ok, 16);
            // "\x00" and malformed escapes are kept as written. Decoded bytes are gathered first
            // and read as UTF-8 at the end, so "\xc3\xa9" becomes one character.
            if (ok && value > 0) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += raw.at(i);
    }
    return QString::fromUtf8(out);
}

QString VolumeId::nameFor(const QString& device, const QString& folder) {
    const QString target = QFileInfo(device).canonicalFilePath();
    // A device path that does not exist has no canonical form and is compared as written.
    const QString wanted = target.isEmpty() ? device : target;
    // Without QDir::System, links to device files would be left out. Sorting by name settles which
    // link wins if several lead to the same device.
    const QDir dir(folder);
    for (const QFileInfo& link :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!link.isSymLink()) continue;
        const QString points = link.canonicalFilePath();
        const QString named = points.isEmpty() ? link.symLinkTarget() : points;
        if (named == wanted) return decodeLinkName(link.fileName());
    }
    return QString();
}

bool VolumeId::serialFromUuid(const QString& uuid, quint32& serial) {
    const QString digits = QString(uuid).remove(QLatin1Char('-'));
    if (!isHex(digits) || digits.size() < 8) return false;
    // "1A2B-3C4D" loses its dash and is used whole; "0123456789ABCDEF" gives 89ABCDEF. The dash
    // test keeps other identifiers of 16 digits on the first eight.
    const QString part =
        digits.size() == 16 && !uuid.contains(QLatin1Char('-')) ? digits.right(8) : digits.left(8);
    bool ok = false;
    serial = part.toUInt(&ok, 16);
    return ok;
}

}  // namespace tw::library
