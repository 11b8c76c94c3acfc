/*
 * Keeps the profile list and the enabled profile in memory and writes changes through to the
 * settings. load() fills both and has to run before the create and enable checks mean anything,
 * since they look at the memory copy. create, enable and remove then update the settings first and
 * the copy after. Names differing only in letter case are treated as one profile when creating,
 * but the stored current user must match exactly.
 */
#include "library/profiles/ProfileManager.h"

#include "library/object/RegistryAccess.h"
#include "platform/registry/RegistryStore.h"

namespace tw::library {

namespace {

constexpr qint32 kRegSz = 1;

const QString kMainKey = QStringLiteral("\\TidewakeBrowser\\Main");
const QString kCurrentUser = QStringLiteral("Current User");

}  // namespace

ProfileManager::ProfileManager(RegistryAccess& registry) : registry_(registry) {}

QString ProfileManager::defaultName() { return QStringLiteral("Default"); }

QString ProfileManager::usersKey() { return QStringLiteral("\\TidewakeBrowser\\Users"); }

void ProfileManager::load() {
    QStringList enumerated;
    registry_.regEnum(usersKey(), enumerated);
    listed_ = listFrom(enumerated);
    enabled_ = enabledFrom(registry_.regRead(kMainKey, kCurrentUser), enumerated);
}

// The names " Anna ", "", "DEFAULT" and "Bob" give "Default", "Anna", "Bob": the default is put in
// once at the front and skipped when met again.
QStringList ProfileManager::listFrom(const QStringList& enumerated) {
    QStringList names{defaultName()};
    for (const QString& key : enumerated) {
        const QString name = key.trimmed();
        if (name.isEmpty() || isDefault(name)) continue;
        names.append(name);
    }
    return names;
}

QString ProfileManager::enabledFrom(const QVariant& currentUser, const QStringList& enumerated) {
    const QString name = currentUser.toString().trimmed();
    // With a key named "Anna", a stored "anna" does not match and the default is used. The same
    // happens when the stored profile has been deleted.
    if (!name.isEmpty() && enumerated.contains(name, Qt::CaseSensitive)) return name;
    return defaultName();
}

bool ProfileManager::isDefault(const QString& name) {
    return name.compare(defaultName(), Qt::CaseInsensitive) == 0;
}

bool ProfileManager::isSafeName(const QString& name) {
    // The length is counted in UTF-16 units, the way QString stores text.
    if (name.size() > tw::platform::RegistryStore::maxKeyNameLength) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('"')) return false;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

bool ProfileManager::canCreate(const QString& typed) const {
    const QString name = typed.trimmed();
    // The settings store ignores letter case in key names: "Anna" would be anna's key.
    return !name.isEmpty() && !listed_.contains(name, Qt::CaseInsensitive) && !isDefault(name) &&
           isSafeName(name);
}

bool ProfileManager::canEnable(const QString& selected) const { return selected != enabled_; }

bool ProfileManager::canDelete(const QString& selected) { return !isDefault(selected); }

bool ProfileManager::isValidEmail(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return true;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at >= 0 && text.indexOf(QLatin1Char('.'), at + 1) >= 0;
}

// Applies the same conditions as canCreate, so a caller that skipped that check still cannot
// overwrite a listed profile. A refused name returns silently.
void ProfileManager::create(const QString& name, const QString& person, const QString& email) {
    const QString profile = name.trimmed();
    if (profile.isEmpty() || !isSafeName(profile)) return;
    // Another profile's values are never written over.
    if (listed_.contains(profile, Qt::CaseInsensitive) || isDefault(profile)) return;
    const QString userName = person.trimmed().isEmpty() ? profile : person.trimmed();
    const QString key = usersKey() + QLatin1Char('\\') + profile;
    registry_.regWrite(key, QStringLiteral("UserName"), userName, kRegSz);
    registry_.regWrite(key, QStringLiteral("UserEmail"), email.trimmed(), kRegSz);
    listed_.append(profile);
}

// Does not check that the name is listed. A name without a key is remembered here, but the next
// load() falls back to the default.
void ProfileManager::enable(const QString& name) {
    registry_.regWrite(kMainKey, kCurrentUser, name, kRegSz);
    enabled_ = name;
}

bool ProfileManager::remove(const QString& name) {
    // A blank or unsafe name would name the users key itself or a key beside the profile.
    if (name.trimmed().isEmpty() || isDefault(name) || !isSafeName(name)) return false;
    if (!registry_.regDelete(usersKey() + QLatin1Char('\\') + name)) return false;
    // Reached only after the key is gone, so a failed deletion leaves the list and the enabled
    // profile as they were.
    listed_.removeAll(name);
    // Done whichever profile was enabled: deleting "Anna" while "Bob" is enabled also switches to
    // the default.
    enable(defaultName());
    return true;
}

}  // namespace tw::library
