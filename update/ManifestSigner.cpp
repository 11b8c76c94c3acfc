/*
 * Edits a manifest's text and signs the result. sign() checks its input, then passes the text
 * through withValue() once per field. The order counts: the signature covers the whole text except
 * its own value, so crc, sha256, serial and size must be final before SetupSignature::sign() runs,
 * and the size can settle only once a signature line of full length is in place.
 */
#include "update/ManifestSigner.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include "platform/text/PrivateProfile.h"
#include "update/FileCrc32.h"
#include "update/SetupSignature.h"
#include "update/UpdateManifest.h"

namespace tw::update {

using tw::platform::PrivateProfile;

namespace {

// Gives "" for "[]" as well as for a line that is no header; a missing "]" is tolerated, so
// "[setup" gives "setup".
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

}  // namespace

QByteArray ManifestSigner::withValue(const QByteArray& manifest, const QString& section,
                                     const QString& key, const QString& value) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // Joining turns every line end into CRLF even when one value changes, so later calls leave the
    // other lines' bytes alone.
    QStringList lines = QString::fromUtf8(manifest).split(lineEnd);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isEmpty() || lines[i].trimmed().startsWith(QLatin1Char('['))) {
            if (sectionStart >= 0) break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) sectionStart = insertAt = i;
            continue;
        }
        if (sectionStart < 0) continue;
        // Blank lines do not move the insertion point, so a new entry lands before the gap that
        // separates this section from the next.
        if (!lines[i].trimmed().isEmpty()) insertAt = i;
        const QString k = lines[i].section(QLatin1Char('='), 0, 0).trimmed();
        if (lines[i].contains(QLatin1Char('=')) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            return lines.join(QStringLiteral("\r\n")).toUtf8();
        }
    }
    if (sectionStart < 0) {
        // A closing line break splits into a last empty element; it is dropped here and put back
        // after the new section.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry << QString();
    } else {
        lines.insert(insertAt + 1, entry);
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

QByteArray ManifestSigner::sign(const QByteArray& manifest, const QString& setupPath,
                                const QByteArray& secretKey, QString* error, qint64 serial) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    const PrivateProfile profile = PrivateProfile::fromBytes(manifest);
    const QString url =
        profile.GetPrivateProfileString(QStringLiteral("setup"), QStringLiteral("url")).trimmed();
    if (UpdateManifest::setupFileName(url).isEmpty()) {
        return fail(QStringLiteral("the manifest's setup url is missing or not usable"));
    }
    const auto crc = FileCrc32::of(setupPath);
    const QString sha = SetupSignature::fileSha256(setupPath);
    if (!crc || sha.isEmpty()) return fail(QStringLiteral("cannot read ") + setupPath);
    if (secretKey.size() != 64) return fail(QStringLiteral("the secret key is not an Ed25519 key"));
    if (serial <= 0) {
        serial = UpdateManifest::serialOf(
            profile.GetPrivateProfileString(QStringLiteral("setup"), QStringLiteral("serial")));
    }
    if (serial <= 0) serial = QDateTime::currentSecsSinceEpoch();

    const QString setup = QStringLiteral("setup");
    QByteArray out = withValue(manifest, setup, QStringLiteral("crc"), FileCrc32::text(*crc));
    out = withValue(out, setup, QStringLiteral("sha256"), sha);
    out = withValue(out, setup, QStringLiteral("serial"), QString::number(serial));
    // A stand-in of the signature's length, so that the size counts the final line.
    const QString placeholder(SetupSignature::kHexLength, QLatin1Char('0'));
    out = withValue(out, setup, QStringLiteral("signature"), placeholder);
    // The size counts its own digits: settle on a length that describes itself.
    qsizetype size = out.size();
    bool settled = false;
    // With size=0 in a text of 400 bytes, writing 400 makes it 402; the second round writes 402,
    // the length stays 402 and the loop ends.
    for (int round = 0; round < 4 && !settled; ++round) {
        out = withValue(out, setup, QStringLiteral("size"), QString::number(size));
        settled = out.size() == size;
        size = out.size();
    }
    if (!settled) return fail(QStringLiteral("the manifest's size does not settle"));
    const QString signature = SetupSignature::sign(out, secretKey);
    // Signature lines are counted across all sections but replaced only in [setup], so a second
    // one elsewhere gives an empty signature and ends here.
    if (signature.size() != placeholder.size()) {
        return fail(QStringLiteral("the manifest cannot be signed (is there one signature line?)"));
    }
    // The filler and the signature have the same length, so the size just signed stays true.
    return withValue(out, setup, QStringLiteral("signature"), signature);
}

}  // namespace tw::update
