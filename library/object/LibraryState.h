#pragma once
// What Init leaves behind for every library object of the process: the calling program's
// title, executable, folder and version, the library's own version and the current
// profile's key path. Empty until Init runs; a later Init overwrites all of it.
#include <QChar>
#include <QString>
#include <QVariant>

namespace tw::library {

class RegistryAccess;

class LibraryState {
public:
    static LibraryState& instance();

    // Stores the caller's texts, computes libVersion and reads the enabled profile.
    void Init(RegistryAccess& registry, const QString& appTitle, const QString& appExe,
              const QString& appPath, const QString& appVersion);
    // Sets the line break; each new library object does this.
    void markObjectCreated() { lineBreak_ = QChar(10); }

    const QString& title() const { return title_; }
    const QString& exe() const { return exe_; }
    const QString& folder() const { return folder_; }
    const QString& version() const { return version_; }
    const QString& libVersion() const { return libVersion_; }
    const QString& profileKey() const { return profileKey_; }
    QChar lineBreak() const { return lineBreak_; }
    // The calling program's file: its folder, with a closing "/" added when missing, and
    // its executable.
    QString programFile() const;

    // The library's own version text, from the build settings.
    static QString buildLibVersion();
    // Key path of the profile named by a "Current User" value as regRead returned it.
    static QString profileKeyFor(const QVariant& currentUser);

    // Back to the state before Init, for tests.
    void reset();

private:
    LibraryState() = default;

    QString title_;
    QString exe_;
    QString folder_;
    QString version_;
    QString libVersion_;
    QString profileKey_;
    QChar lineBreak_;
};

}  // namespace tw::library
