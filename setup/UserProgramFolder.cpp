/*
 * Finds the folder for a user's own files and, for a system install, makes it on demand.
 * forProgram() hands a system folder on to prepare(), which returns at once when isReady() finds
 * the links and settings in order and otherwise runs an Installer in linking mode. isReady()
 * checks the very links and values that the Installer writes, so the two must change together.
 */
#include "setup/UserProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/com/ComRegistration.h"
#include "platform/files/SystemInstall.h"
#include "platform/registry/RegistryStore.h"
#include "setup/Installer.h"
#include "tw30plus/TidewakeL.h"

namespace tw::setup {

namespace {

const QString kMainKey = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QString kLibraryProgId = QString::fromLatin1(tw30plus::PROGID_TidewakeL);
const QString kLibraryFile = QStringLiteral("libtw30plus.so");

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

}  // namespace

bool UserProgramFolder::isReady(const QString& systemFolder, const QString& userFolder) {
    const QString canonical = QFileInfo(userFolder).canonicalFilePath();
    // The path is empty when the folder does not exist yet, as on a first start.
    if (canonical.isEmpty()) return false;
    const QString target = withSlash(canonical);
    const Installer installer(systemFolder, target);
    for (const QString& name : installer.deliverables()) {
        const QFileInfo link(target + name);
        // A copied program is no link, and a link to another folder has the wrong target; both
        // make prepare() install again. The target is compared as text, so systemFolder has to
        // come in resolved, as prepare() passes it.
        if (!link.isSymLink() || link.symLinkTarget() != installer.sourceDir() + name) return false;
    }
    tw::platform::RegistryStore store;
    const auto appPath =
        store.queryValue(tw30plus::HKEY_CURRENT_USER, kMainKey, QStringLiteral("App Path"));
    using tw::platform::ComRegistration;
    return appPath && appPath->type == tw::platform::REG_SZ &&
           appPath->data == ComRegistration::encodeString(target) &&
           ComRegistration::libraryFor(store, kLibraryProgId) == target + kLibraryFile;
}

QString UserProgramFolder::forProgram(const QString& programFolder, QString* error) {
    if (!tw::platform::SystemInstall::isSystemFolder(programFolder))
        return withSlash(programFolder);
    return prepare(programFolder, Installer::defaultTarget(), error);
}

QString UserProgramFolder::prepare(const QString& systemFolder, const QString& userFolder,
                                   QString* error) {
    const QString system = QFileInfo(systemFolder).canonicalFilePath();
    if (isReady(system, userFolder)) return withSlash(QFileInfo(userFolder).canonicalFilePath());
    Installer installer(system, userFolder);
    installer.setLinking(true);
    if (!installer.install()) {
        if (error) *error = installer.errorText();
        return QString();
    }
    return installer.targetDir();
}

}  // namespace tw::setup
