#pragma once
// Keeps the user's answers to the pages' permission questions in the profile's settings:
// "<profile key>\Permissions\<site>", one number per permission (1 allowed, 0 refused).
#include <QString>

namespace tw::browser {

class PermissionSettings {
public:
    // Makes the profile's settings the store of every web view of the process.
    static void install();
    static QString keyFor(const QString& userKey, const QString& site);
};

}  // namespace tw::browser
