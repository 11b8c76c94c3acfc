#pragma once
// The display name of the person behind the current profile: the profile's "UserName",
// else the profile name for "Default", else the account's log-on name.
#include <QString>

namespace tw::library {

class RegistryAccess;

class UserNameResolver {
public:
    static QString UserName(RegistryAccess& registry);
    // The account's log-on name; "Tidewake" when the system gives none.
    static QString logonName();
};

}  // namespace tw::library
