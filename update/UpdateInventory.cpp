/*
 * Takes one snapshot of what is installed: component versions, the browser's folder, the last
 * release serial and whether a package manager owns the program. load() walks the fixed table from
 * components() and stores one version for each row, so a position in versions_ means the same
 * component as that position in the table. UpdateManifest relies on these shared positions when it
 * compares versions.
 */
#include "update/UpdateInventory.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/SystemInstall.h"
#include "update/ComponentVersion.h"
#include "update/UpdateManifest.h"
#include "update/cRegistry.h"

namespace tw::update {

namespace {

const QString kMainKey = QStringLiteral("\\TidewakeBrowser\\Main");
const QString kComponentsKey = QStringLiteral("\\Components");

QString text(const QVariant& value) { return value.toString(); }

}  // namespace

const QList<UpdateComponent>& UpdateInventory::components() {
    // The order is part of the contract: browserInstalled() reads position 1, and the manifest
    // code treats position 0 as the setup program and starts comparing at 1.
    static const QList<UpdateComponent> list = {
        {QStringLiteral("setup"), QString(), QString()},
        {QStringLiteral("tidewake"), kMainKey, QStringLiteral("App Version")},
        {QStringLiteral("tidesense"), kComponentsKey, QStringLiteral("tidesense")},
        {QStringLiteral("tidepen"), kComponentsKey, QStringLiteral("tidepen")},
        {QStringLiteral("tw30plus"), kComponentsKey, QStringLiteral("tw30plus")},
        {QStringLiteral("hvncmctl"), kComponentsKey, QStringLiteral("hvncmctl")},
        {QStringLiteral("hvnsbtmr"), kComponentsKey, QStringLiteral("hvnsbtmr")},
    };
    return list;
}

UpdateInventory UpdateInventory::load(cRegistry& registry, const QString& programFolder) {
    registry.setRootKey(QStringLiteral("Software\\Halvorn"));
    UpdateInventory inventory;
    for (const UpdateComponent& c : components()) {
        // The setup row has no stored version, yet it still adds "0"; skipping it would shift the
        // later versions by one.
        inventory.versions_ << (c.valueName.isEmpty() ? QStringLiteral("0")
                                                      : ComponentVersion::normalize(text(
                                                            registry.RegRead(c.key, c.valueName))));
    }
    QString folder = text(registry.RegRead(kMainKey, QStringLiteral("App Path"))).trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Noted before the slash is added: an empty value becomes "/", an absolute path to an existing
    // folder, and would pass the tests below.
    const bool recorded = !folder.isEmpty();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // No fallback folder: the root, writable for the superuser, would receive the setup
    // program.
    if (!recorded || folder.contains(QChar(0)) || !QDir::isAbsolutePath(folder) ||
        !QFileInfo(folder).isDir())
        folder.clear();
    inventory.browserFolder_ = folder;
    // A missing serial reads as 0, so a first update with any positive serial passes the age
    // check.
    inventory.lastSerial_ =
        UpdateManifest::serialOf(text(registry.RegRead(kMainKey, QStringLiteral("Update Serial"))));
    inventory.fromPackage_ = tw::platform::SystemInstall::isSystemFolder(programFolder);
    return inventory;
}

QString UpdateInventory::folderMissingText() {
    return QStringLiteral(
        "The Tidewake program folder recorded in the settings (\"App Path\") does not exist."
        "\r\nPlease reinstall Tidewake.\r\n\r\nCannot continue with update.");
}

QString UpdateInventory::notInstalledText() {
    return QStringLiteral(
        "Tidewake was either not installed or not\r\ninstalled properly. Please reinstall "
        "Tidewake.\r\n\r\nCannot continue with update.");
}

}  // namespace tw::update
