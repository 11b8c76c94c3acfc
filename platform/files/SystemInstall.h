#pragma once
// A system install (the Debian package) keeps the programs in one read-only folder for every
// user and marks that folder with a file of its own. Programs started from such a folder
// keep each user's files in the user's own program folder instead of beside themselves, and
// leave updates to the package manager.
#include <QString>

namespace tw::platform {

class SystemInstall {
public:
    // The marker the package puts beside its programs.
    static QString markerName();
    // Whether `programFolder` is a system install's shared program folder.
    static bool isSystemFolder(const QString& programFolder);
};

}  // namespace tw::platform
