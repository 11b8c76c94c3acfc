#pragma once
// Installs the programs a setup program carries over an existing installation: each new
// file is written beside the old ones, then all are swapped in by rename, and any failure
// before the settings are written puts the old files back, so the installation always works.
// Only the carried programs are replaced; the user's files in the folder are never touched.
#include <QString>
#include <QStringList>

#include "setup/SetupPayload.h"
#include "setup/SetupRelease.h"

namespace tw::platform {
class RegistryStore;
}

namespace tw::setup {

class BundleInstall {
public:
    BundleInstall(const SetupPayload& payload, const SetupRelease& release,
                  const QString& targetDir);

    // The installation recorded in the settings ("App Path"), or "" when there is none.
    static QString recordedTarget(tw::platform::RegistryStore& store);

    bool run();

    const QString& targetDir() const { return targetDir_; }
    const QString& errorText() const { return error_; }
    const QStringList& warnings() const { return warnings_; }

private:
    bool fail(const QString& text);
    bool fromPackage() const;
    bool swapIn(const QString& staged, const QString& backup, QStringList& swapped);
    void putBack(const QString& backup, const QStringList& swapped);

    const SetupPayload& payload_;
    SetupRelease release_;
    QString targetDir_;
    QString error_;
    QStringList warnings_;
};

}  // namespace tw::setup
