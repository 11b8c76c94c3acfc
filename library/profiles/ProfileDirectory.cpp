/*
 * Checks a name against a fresh listing of the users key, where a blank name or a failed listing
 * counts as no profile.
 */
#include "library/profiles/ProfileDirectory.h"

#include <QStringList>

#include "library/object/RegistryAccess.h"

namespace tw::library {

bool ProfileDirectory::ProfileExists(RegistryAccess& registry, const QString& sProfile) {
    if (sProfile.trimmed().isEmpty()) return false;
    QStringList names;
    if (!registry.regEnum(QStringLiteral("\\TidewakeBrowser\\Users"), names)) return false;
    return names.contains(sProfile, Qt::CaseSensitive);
}

}  // namespace tw::library
