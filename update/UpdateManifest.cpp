/*
 * Decides what an update manifest offers this installation and fills the download list from it.
 * evaluateSigned() checks signature and release serial first, then hands the same bytes to
 * evaluate(), which checks the fields and compares versions. The list has a fixed layout that the
 * wizard depends on: entry 0 is the manifest, entry 1 the setup program, and entries from 2 on
 * name the components that are newer.
 */
#include "update/UpdateManifest.h"

#include <QFile>
#include <QFileInfo>

#include "platform/text/PrivateProfile.h"
#include "update/ComponentVersion.h"
#include "update/NumericText.h"
#include "update/SetupSignature.h"
#include "update/UpdateInventory.h"

namespace tw::update {

using tw::platform::PrivateProfile;

namespace {

// ASCII only: QChar::isDigit() also takes the digits of other scripts.
bool isHex(const QString& text) {
    // Lower-case digits fail and an empty text passes, so the caller must convert to capitals and
    // check the length first.
    for (QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && (c < QLatin1Char('A') || c > QLatin1Char('F'))) return false;
    }
    return true;
}

}  // namespace

QString UpdateManifest::setupFileName(const QString& url) {
    const QString trimmed = url.trimmed();
    // The lower-case copy serves the scheme test alone; the file name is cut from the original and
    // keeps its case.
    const QString lower = trimmed.toLower();
    if (!lower.startsWith(QLatin1String("http://")) &&
        !lower.startsWith(QLatin1String("https://"))) {
        return QString();
    }
    const QString name = trimmed.section(QLatin1Char('/'), -1);
    // The name becomes a file beside the browser: it must not climb out of that folder.
    if (!name.contains(QLatin1Char('.')) || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0))) {
        return QString();
    }
    return name;
}

QString UpdateManifest::normalizedCrc(const QString& crc) {
    const QString c = crc.trimmed().toUpper();
    return c.size() == 8 && isHex(c) ? c : QString();
}

qint64 UpdateManifest::serialOf(const QString& text) {
    const QString t = text.trimmed();
    // Any 18 digits fit in a qint64, whose largest value has 19, so the conversion below cannot
    // overflow.
    if (t.isEmpty() || t.size() > 18) return 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    }
    return t.toLongLong();
}

UpdateManifest::Result UpdateManifest::evaluateSigned(const QString& path,
                                                      const UpdateInventory& installed,
                                                      QList<DownloadItem>& list,
                                                      const QString& publicKeyHex) {
    if (list.isEmpty()) list.append(DownloadItem{});
    // Cleared before the first check, so that an early return leaves the manifest marked as not
    // usable.
    list[0].ok = false;
    QFile file(path);
    // The manifest is read at most up to its download limit; more was never a manifest.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
    if (!SetupSignature::verify(bytes, publicKeyHex)) return Unusable;
    // A missing or malformed serial becomes 0 and is refused. The same release is allowed again:
    // with 7 recorded, 7 and 8 pass and 6 does not.
    const qint64 serial = serialOf(PrivateProfile::fromBytes(bytes).GetPrivateProfileString(
        QStringLiteral("setup"), QStringLiteral("serial")));
    // An older release replayed with its own valid signature must not take the place of
    // the installed one.
    if (serial <= 0 || serial < installed.lastSerial()) return Unusable;
    // The bytes that were verified are the ones read, not the file again.
    return evaluate(PrivateProfile::fromBytes(bytes), bytes.size(), installed, list);
}

UpdateManifest::Result UpdateManifest::evaluate(const QString& path,
                                                const UpdateInventory& installed,
                                                QList<DownloadItem>& list) {
    return evaluate(PrivateProfile(path), QFileInfo(path).size(), installed, list);
}

UpdateManifest::Result UpdateManifest::evaluate(const PrivateProfile& manifest, qint64 fileSize,
                                                const UpdateInventory& installed,
                                                QList<DownloadItem>& list) {
    if (list.isEmpty()) list.append(DownloadItem{});
    // Entry 0 stays because it carries the manifest's address and stored file; the rest goes, so
    // that evaluating again after a retry does not pile up entries.
    list.erase(list.begin() + 1, list.end());
    list[0].ok = false;

    auto read = [&manifest](const QString& section, const QString& key) {
        return manifest.GetPrivateProfileString(section, key);
    };
    const QList<UpdateComponent>& components = UpdateInventory::components();

    const QString size = read(QStringLiteral("setup"), QStringLiteral("size"));
    // The manifest states its own length in bytes, which catches a file that was cut short or
    // padded. Doubles hold whole numbers exactly up to 2^53, far above such sizes.
    if (!isNumeric(size) || size.trimmed().toDouble() != static_cast<double>(fileSize)) {
        return Unusable;
    }
    QList<QString> enabled;
    // All sections are checked before any decision, so one bad flag rejects the manifest even if
    // that component is switched off.
    for (const UpdateComponent& c : components) {
        enabled << read(c.section, QStringLiteral("enabled"));
        if (!isNumeric(enabled.back())) return Unusable;
    }
    // The server has withdrawn the whole offer. The manifest itself was readable, so its entry is
    // marked ok, and no setup entry is added.
    if (enabled[0] == QLatin1String("0")) {
        list[0].ok = true;
        return NotAvailable;
    }
    DownloadItem setup;
    setup.url = read(QStringLiteral("setup"), QStringLiteral("url")).trimmed();
    setup.fileName = setupFileName(setup.url);
    setup.crc = normalizedCrc(read(QStringLiteral("setup"), QStringLiteral("crc")));
    if (setup.fileName.isEmpty() || setup.crc.isEmpty()) return Unusable;
    setup.sha256 = read(QStringLiteral("setup"), QStringLiteral("sha256")).trimmed();
    // Added even if no component turns out newer, which keeps entry 1 reserved for the setup
    // program.
    list.append(setup);

    for (int i = 1; i < components.size(); ++i) {
        if (enabled[i] == QLatin1String("0")) continue;
        const QString version =
            ComponentVersion::normalize(read(components[i].section, QStringLiteral("version")));
        if (!ComponentVersion::isNewer(version, installed.installedVersion(i))) continue;
        QString name = read(components[i].section, QStringLiteral("exename"));
        if (name.isEmpty()) name = components[i].section;
        DownloadItem item;
        item.fileName = name.toLower();
        item.version = version;
        list.append(item);
    }
    list[0].ok = true;
    // Two entries are present by now, manifest and setup, so a third means at least one newer
    // component: one gives size 3 and UpdatesAvailable, none gives 2 and UpToDate.
    return list.size() > 2 ? UpdatesAvailable : UpToDate;
}

}  // namespace tw::update
