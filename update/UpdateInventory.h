#pragma once
// The installed components of the product, as the update program compares them with the
// manifest: read once at start-up from the settings tree.
#include <QList>
#include <QString>

namespace tw::update {

class cRegistry;

struct UpdateComponent {
    QString section;    // its section in the manifest
    QString key;        // where its installed version is kept, under the vendor root
    QString valueName;  // empty for the setup program, which has no installed version
};

class UpdateInventory {
public:
    // In manifest order; index 0 is the setup program.
    static const QList<UpdateComponent>& components();

    // Reads the installed versions and the browser's folder. Sets the registry's root key.
    // `programFolder` is where the update program runs from: a system install's folder
    // means the package manager brings the updates.
    static UpdateInventory load(cRegistry& registry, const QString& programFolder = QString());

    // The message that ends the program when the browser is not installed.
    static QString notInstalledText();
    // The message that ends the program when "App Path" names no existing folder.
    static QString folderMissingText();

    // False when the browser's version is missing or invalid: the program cannot go on.
    bool browserInstalled() const { return versions_.value(1) != QLatin1String("0"); }
    // Installed version of components()[index], normalised ("0" when missing).
    QString installedVersion(int index) const { return versions_.value(index); }
    // The browser's folder, ending in "/"; "" when "App Path" does not name an existing
    // folder (there is nothing to update, and no other folder to put a setup program in).
    const QString& browserFolder() const { return browserFolder_; }
    // The release serial of the last update installed (0 when none was): a manifest of an
    // older release is refused.
    qint64 lastSerial() const { return lastSerial_; }
    // Installed by the package manager, which alone updates it.
    bool fromPackage() const { return fromPackage_; }

private:
    QList<QString> versions_;
    QString browserFolder_;
    bool fromPackage_ = false;
    qint64 lastSerial_ = 0;
};

}  // namespace tw::update
