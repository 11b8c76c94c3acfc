/*
 * Holds one process-wide record that Init fills from the caller's texts, the build settings and
 * the stored profile name. The profile key is worked out during Init, so a later change of
 * "Current User" shows up after the next Init.
 */
#include "library/object/LibraryState.h"

#include "BuildSettings.h"
#include "library/object/RegistryAccess.h"
#include "platform/text/VersionText.h"

namespace tw::library {

namespace {
const QString kUsersKey = QStringLiteral("\\TidewakeBrowser\\Users");
}

LibraryState& LibraryState::instance() {
    static LibraryState state;
    return state;
}

void LibraryState::Init(RegistryAccess& registry, const QString& appTitle, const QString& appExe,
                        const QString& appPath, const QString& appVersion) {
    title_ = appTitle;
    exe_ = appExe;
    folder_ = appPath;
    version_ = appVersion;
    libVersion_ = buildLibVersion();
    profileKey_ = profileKeyFor(registry.regRead(QStringLiteral("\\TidewakeBrowser\\Main"),
                                                 QStringLiteral("Current User")));
}

QString LibraryState::buildLibVersion() {
    return tw::platform::versionText(tw::build::libVersionMajor, tw::build::libVersionMinor,
                                     tw::build::libVersionRevision);
}

QString LibraryState::profileKeyFor(const QVariant& currentUser) {
    const QString name = currentUser.toString().trimmed();
    // Trimming does not remove U+0000, so the missing-key marker needs its own test; otherwise it
    // would become part of the path. A name " Work " gives "\TidewakeBrowser\Users\Work".
    if (name.isEmpty() || name == RegistryAccess::missingKey()) {
        return kUsersKey + QStringLiteral("\\Default");
    }
    return kUsersKey + QChar('\\') + name;
}

QString LibraryState::programFile() const {
    return folder_.endsWith(QLatin1Char('/')) ? folder_ + exe_ : folder_ + QLatin1Char('/') + exe_;
}

// Assigns over the same object, so references from instance() stay valid; the line break is
// cleared too, until markObjectCreated runs again.
void LibraryState::reset() { *this = LibraryState(); }

}  // namespace tw::library
