/*
 * Replaces the programs in an installation folder with those carried by a payload, as one step
 * that can be undone. After refusing package-managed folders and incomplete payloads, run extracts
 * everything into a staging folder, then swapIn renames each file into place while a hard link in
 * a backup folder keeps the old one. The list of swapped names is the shared record: putBack uses
 * it to undo exactly what was done if a swap or the settings write fails. The launcher comes last,
 * outside the part that can be undone.
 */
#include "setup/BundleInstall.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/com/ComRegistration.h"
#include "platform/files/SystemInstall.h"
#include "platform/registry/RegistryStore.h"
#include "setup/Installer.h"
#include "tw30plus/TidewakeL.h"

namespace tw::setup {

namespace {

// File paths here are built by plain concatenation, so a folder must end in a slash: "/opt/x"
// becomes "/opt/x/".
QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The second test catches a dangling symbolic link, for which exists() is false although the name
// is taken.
bool present(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// Flushes the folder's entries, so that finished renames survive a crash. Best effort: a folder
// that can't be opened is skipped.
void syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The payload is held by reference and must outlive this object; the release is copied.
BundleInstall::BundleInstall(const SetupPayload& payload, const SetupRelease& release,
                             const QString& targetDir)
    : payload_(payload), release_(release), targetDir_(withSlash(targetDir)) {}

QString BundleInstall::recordedTarget(tw::platform::RegistryStore& store) {
    const auto value = store.queryValue(tw30plus::HKEY_CURRENT_USER,
                                        QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main"),
                                        QStringLiteral("App Path"));
    if (!value) return QString();
    // Read back as the installer wrote it.
    return tw::platform::ComRegistration::decodeString(value->data).trimmed();
}

bool BundleInstall::fail(const QString& text) {
    error_ = text;
    return false;
}

bool BundleInstall::fromPackage() const {
    if (tw::platform::SystemInstall::isSystemFolder(targetDir_)) return true;
    // A user's folder of a system install links its programs to the system folder.
    for (const QString& name : payload_.names()) {
        const QFileInfo file(targetDir_ + name);
        if (file.isSymLink() &&
            tw::platform::SystemInstall::isSystemFolder(QFileInfo(file.symLinkTarget()).path())) {
            return true;
        }
    }
    return false;
}

// Appends a name only once its new file is in place. If "a" succeeds and "b" fails, swapped holds
// just "a", and "b" still has its old file.
bool BundleInstall::swapIn(const QString& staged, const QString& backup, QStringList& swapped) {
    for (const QString& name : payload_.names()) {
        const QByteArray target = native(targetDir_ + name);
        // The old file stays reachable under a second name until the new one is in place.
        if (present(targetDir_ + name) &&
            ::link(target.constData(), native(backup + name).constData()) != 0) {
            return fail(QStringLiteral("cannot keep %1 aside: %2")
                            .arg(targetDir_ + name, QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (std::rename(native(staged + name).constData(), target.constData()) != 0) {
            // Read before unlink, which could overwrite errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::unlink(native(backup + name).constData());
            return fail(QStringLiteral("cannot install %1: %2").arg(targetDir_ + name, reason));
        }
        swapped << name;
    }
    return true;
}

void BundleInstall::putBack(const QString& backup, const QStringList& swapped) {
    for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) {
        const QString kept = backup + *it;
        // No kept copy means the name was new to the folder, so undoing it means deleting the
        // file.
        if (present(kept)) {
            std::rename(native(kept).constData(), native(targetDir_ + *it).constData());
        } else {
            ::unlink(native(targetDir_ + *it).constData());
        }
    }
    syncFolder(targetDir_);
}

bool BundleInstall::run() {
    Installer settings(targetDir_, targetDir_);
    if (!settings.makeTargetFolder()) return fail(settings.errorText());
    targetDir_ = settings.targetDir();
    if (fromPackage()) {
        return fail(QStringLiteral(
                        "%1 was installed by the system's package manager, which also brings its "
                        "updates")
                        .arg(targetDir_));
    }
    for (const QString& name : Installer::requiredFiles()) {
        if (!payload_.names().contains(name)) {
            return fail(QStringLiteral("this setup program does not carry %1").arg(name));
        }
    }
    // Both beside the installation, so that every swap is a rename on one file system.
    QTemporaryDir staged(targetDir_ + QStringLiteral(".twsetup-new-XXXXXX"));
    // Both folders are deleted when run returns, kept old files included, so putBack has to come
    // before any return that follows a swap.
    QTemporaryDir backup(targetDir_ + QStringLiteral(".twsetup-old-XXXXXX"));
    if (!staged.isValid() || !backup.isValid()) {
        return fail(QStringLiteral("cannot write into %1").arg(targetDir_));
    }
    const QString stagedDir = withSlash(staged.path());
    const QString backupDir = withSlash(backup.path());
    QString error;
    if (!payload_.extract(stagedDir, &error)) return fail(error);
    syncFolder(stagedDir);

    QStringList swapped;
    if (!swapIn(stagedDir, backupDir, swapped)) {
        putBack(backupDir, swapped);
        // swapIn has already set the error text.
        return false;
    }
    syncFolder(targetDir_);

    tw::platform::RegistryStore store;
    settings.setRelease(release_);
    if (!store.isOpen() || !settings.writeSettings(store)) {
        putBack(backupDir, swapped);
        return fail(store.isOpen()
                        ? settings.errorText()
                        : QStringLiteral("cannot open the settings database %1").arg(store.path()));
    }
    settings.writeLauncher();
    // Taken after writeLauncher so that its warnings are included; they don't change the result.
    warnings_ << settings.warnings();
    return true;
}

}  // namespace tw::setup
