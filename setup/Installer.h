#pragma once
// Installs the program folder for the current user: copies the deliverables from the
// folder the setup program came with, records the installation in the settings tree,
// registers the library's classes and puts a launcher into the desktop's menu.
// Safe to run again over an installation, also while the browser runs from it: every file
// is replaced by a rename, so a running program keeps the file it has open.
#include <QString>
#include <QStringList>
#include <optional>

#include "setup/SetupRelease.h"

namespace tw::platform {
class RegistryStore;
}

namespace tw::setup {

class Installer {
public:
    Installer(const QString& sourceDir, const QString& targetDir);

    // $XDG_DATA_HOME/halvorn/TidewakeBrowser/ ($XDG_DATA_HOME defaults to ~/.local/share).
    static QString defaultTarget();
    static QString appVersion();
    static QString libVersion();
    // Files an installation needs; setup fails without them.
    static QStringList requiredFiles();

    // Links each program of the source folder into the target instead of copying it: the
    // per-user folder of a system install, whose programs the package manager replaces.
    // Such a folder gets no menu entry of its own; the package brings the system's one.
    void setLinking(bool linking) { linking_ = linking; }

    // The versions and release serial to record, from what a setup program carries; without
    // them the versions built into this program are recorded.
    void setRelease(const SetupRelease& release) { release_ = release; }
    static QString serialValueName();

    const QString& sourceDir() const { return sourceDir_; }
    // Absolute, ending in "/".
    const QString& targetDir() const { return targetDir_; }

    // The files of the source folder to install, by name: the programs and every shared
    // library. `missing` receives the required files that are not there.
    QStringList deliverables(QStringList* missing = nullptr) const;

    // Every step in order; stops at the first failure. errorText() says why; warnings()
    // lists what went wrong without making the installation unusable.
    bool install();

    // Single steps, for tests and for install().
    bool makeTargetFolder();
    bool copyFiles();
    bool writeSettings(tw::platform::RegistryStore& store);
    bool writeLauncher();

    const QString& errorText() const { return error_; }
    const QStringList& warnings() const { return warnings_; }

private:
    bool copyOne(const QString& name);
    bool linkOne(const QString& name);
    bool placeLink(const QString& linked, const QString& name);
    bool fail(const QString& text);

    QString sourceDir_;
    QString targetDir_;
    QString error_;
    QStringList warnings_;
    bool linking_ = false;
    std::optional<SetupRelease> release_;
};

}  // namespace tw::setup
