#pragma once
// Which profiles exist: the sub-keys of the settings tree's user key.
#include <QString>

namespace tw::library {

class RegistryAccess;

class ProfileDirectory {
public:
    // True when a profile key has exactly this name (letter case counts) and the name is
    // not blank.
    static bool ProfileExists(RegistryAccess& registry, const QString& sProfile);
};

}  // namespace tw::library
