/*
 * Builds the unsigned manifest text, [setup] first and then the component sections, and derives
 * the setup program's address from the manifest's.
 */
#include "update/ReleaseManifest.h"

#include "update/UpdateInventory.h"

namespace tw::update {

QByteArray ReleaseManifest::make(const QString& setupUrl,
                                 const QList<QPair<QString, QString>>& versions) {
    QString text = QStringLiteral("[setup]\r\nsize=0\r\nenabled=1\r\nurl=") + setupUrl +
                   QStringLiteral("\r\n");
    const QList<UpdateComponent>& components = UpdateInventory::components();
    for (qsizetype i = 1; i < components.size(); ++i) {
        const QString& section = components[i].section;
        QString version;
        // The name must match exactly, case included; of several entries with the same name the
        // last wins.
        for (const auto& [name, value] : versions) {
            if (name == section) version = value;
        }
        text += QLatin1Char('[') + section + QStringLiteral("]\r\n");
        text += version.isEmpty()
                    ? QStringLiteral("enabled=0\r\n")
                    : QStringLiteral("enabled=1\r\nversion=") + version + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QString ReleaseManifest::setupUrlBeside(const QString& manifestUrl, const QString& fileName) {
    // "a/b/updchk.qdf" with "s.run" gives "a/b/s.run"; without a slash the index is -1, so the
    // file name stands alone.
    return manifestUrl.left(manifestUrl.lastIndexOf(QLatin1Char('/')) + 1) + fileName;
}

}  // namespace tw::update
