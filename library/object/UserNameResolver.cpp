/*
 * Finds a name to show for the current user by trying sources in turn. The settings name the
 * current profile, and that profile's key may hold a user name. Failing that, the system's account
 * record or the USER variable supplies it. Fixed words at the end keep the result from being
 * empty.
 */
#include "library/object/UserNameResolver.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "library/object/RegistryAccess.h"

namespace tw::library {

QString UserNameResolver::logonName() {
    QString name;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, so a fixed size stands in.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no record matches, leaving found null, so both need testing.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name) {
        name = QString::fromLocal8Bit(found->pw_name);
    }
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    // The name went through a 256-character buffer.
    name = name.left(255);
    return name.isEmpty() ? QStringLiteral("Tidewake") : name;
}

QString UserNameResolver::UserName(RegistryAccess& registry) {
    const QString profile = RegistryAccess::presentText(registry.regRead(
        QStringLiteral("\\TidewakeBrowser\\Main"), QStringLiteral("Current User")));
    QString name;
    if (profile.isEmpty()) {
        name = logonName();
    } else {
        name = RegistryAccess::presentText(registry.regRead(
            QStringLiteral("\\TidewakeBrowser\\Users\\") + profile, QStringLiteral("UserName")));
        // A profile stored as "default" without a user name is shown as "default", in the spelling
        // found.
        if (name.isEmpty()) {
            name = profile.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0
                       ? profile
                       : logonName();
        }
    }
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("User") : name;
}

}  // namespace tw::library
