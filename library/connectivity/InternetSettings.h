#pragma once
// The user's system-wide Internet switches that every process of the user shares.
#include <QString>

namespace tw::library {

class RegistryAccess;

class InternetSettings {
public:
    // Key (under HKEY_CURRENT_USER) and value of the work-offline switch.
    static QString key();
    static QString offlineValue();
    // True while the work-offline switch is on (a non-zero number).
    static bool IsGlobalOffline(RegistryAccess& registry);
};

}  // namespace tw::library
