/*
 * Turns a plain manifest into a signed one by editing its text line by line. sign takes the setup
 * url from the manifest, computes checksums from the setup file, signs all three and stores the
 * results through withValue. The size entry has to be written last, since every other edit changes
 * the length it records.
 */
#include "update/ManifestSigner.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/text/PrivateProfile.h"
#include "update/FileCrc32.h"
#include "update/SetupSignature.h"
#include "update/UpdateManifest.h"

namespace tw::update {

using tw::platform::PrivateProfile;

namespace {

QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // Without a closing bracket the length is -1, which takes the rest of the line.
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

}  // namespace

QByteArray ManifestSigner::withValue(const QByteArray& manifest, const QString& section,
                                     const QString& key, const QString& value) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = QString::fromUtf8(manifest).split(lineEnd);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        // "[]" is a header too but yields an empty name, so the bracket is tested as well.
        if (!name.isEmpty() || lines[i].trimmed().startsWith(QLatin1Char('['))) {
            // The next header ends the search, so a later section of the same name is left alone.
            if (sectionStart >= 0) break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) sectionStart = insertAt = i;
            continue;
        }
        if (sectionStart < 0) continue;
        // Remembers the last line with content, so a new entry goes above the blank lines that
        // separate this section from the next.
        if (!lines[i].trimmed().isEmpty()) insertAt = i;
        const QString k = lines[i].section(QLatin1Char('='), 0, 0).trimmed();
        if (lines[i].contains(QLatin1Char('=')) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            return lines.join(QStringLiteral("\r\n")).toUtf8();
        }
    }
    if (sectionStart < 0) {
        // A text ending in a line break splits into a last empty piece. It is dropped here and
        // added again after the new entry, so the result still ends in a line break.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry << QString();
    } else {
        lines.insert(insertAt + 1, entry);
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

QByteArray ManifestSigner::sign(const QByteArray& manifest, const QString& setupPath,
                                const QByteArray& secretKey, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    const QString url = PrivateProfile::fromBytes(manifest)
                            .GetPrivateProfileString(QStringLiteral("setup"), QStringLiteral("url"))
                            .trimmed();
    if (UpdateManifest::setupFileName(url).isEmpty()) {
        return fail(QStringLiteral("the manifest's setup url is missing or not usable"));
    }
    const auto crc = FileCrc32::of(setupPath);
    const QString sha = SetupSignature::fileSha256(setupPath);
    if (!crc || sha.isEmpty()) return fail(QStringLiteral("cannot read ") + setupPath);
    const QString crcText = FileCrc32::text(*crc);
    const QString signature = SetupSignature::sign(url, crcText, sha, secretKey);
    if (signature.isEmpty()) return fail(QStringLiteral("the secret key is not an Ed25519 key"));

    const QString setup = QStringLiteral("setup");
    QByteArray out = withValue(manifest, setup, QStringLiteral("crc"), crcText);
    out = withValue(out, setup, QStringLiteral("sha256"), sha);
    out = withValue(out, setup, QStringLiteral("signature"), signature);
    // The size counts its own digits: settle on a length that describes itself.
    qsizetype size = out.size();
    // Each round starts again from the same text, so only the digits of the size vary. With 992
    // bytes and no size line yet, "size=992" and its line break give 1002, "size=1002" gives 1003,
    // and "size=1003" gives 1003 again, which is returned.
    for (int round = 0; round < 4; ++round) {
        const QByteArray next =
            withValue(out, setup, QStringLiteral("size"), QString::number(size));
        if (next.size() == size) return next;
        size = next.size();
    }
    return fail(QStringLiteral("the manifest's size does not settle"));
}

}  // namespace tw::update
