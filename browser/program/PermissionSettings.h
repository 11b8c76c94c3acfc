#pragma once
// Keeps the user's answers to the pages' permission questions in the profile's settings:
// "<profile key>\Permissions\<scheme://host:port>", one number per permission (1 allowed,
// 0 refused). Keys of older runs named the host alone; they are not read, so such a site is
// asked again rather than given an answer that may have been meant for another scheme.
#include <QString>

namespace tw::browser {

class PermissionSettings {
public:
    // Makes the profile's settings the store of every web view of the process.
    static void install();
    static QString keyFor(const QString& userKey, const QString& origin);
};

}  // namespace tw::browser
