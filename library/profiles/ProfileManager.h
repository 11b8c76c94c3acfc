#pragma once
// What the profile manager window shows and changes: the listed profiles with "Default"
// first, the enabled profile, the rules of its buttons and the registry writes behind them.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tw::library {

class RegistryAccess;

class ProfileManager {
public:
    explicit ProfileManager(RegistryAccess& registry);

    static QString defaultName();  // "Default"
    static QString usersKey();     // "\TidewakeBrowser\Users"

    // Reads the profiles and the enabled one afresh.
    void load();
    // "Default" first, then the other profiles in enumeration order.
    const QStringList& listed() const { return listed_; }
    const QString& enabled() const { return enabled_; }

    // The list from the enumerated key names: trimmed, without empty names and without
    // "Default" in any letter case, which goes first.
    static QStringList listFrom(const QStringList& enumerated);
    // The "Current User" value, trimmed, when it names an enumerated profile exactly;
    // "Default" otherwise.
    static QString enabledFrom(const QVariant& currentUser, const QStringList& enumerated);

    static bool isDefault(const QString& name);
    // A name becomes a key name under the users key and part of a file name on the
    // desktop: no "\" or "/" (they would name another key or folder), no '"' (the command
    // line carries the name in double quotes), no control characters, and no longer than
    // a key name may be.
    static bool isSafeName(const QString& name);
    // "Create" is enabled for this typed name: not one of the listed names in any letter
    // case, as the settings store would take it for that profile's key.
    bool canCreate(const QString& typed) const;
    // "Enable Selected Profile" and "Delete Selected Profile" for this selection.
    bool canEnable(const QString& selected) const;
    static bool canDelete(const QString& selected);
    // Empty, or with a "." somewhere after the first "@" (both after trimming).
    static bool isValidEmail(const QString& address);

    // Writes "UserName" (the profile name when `person` is blank) and "UserEmail" under the
    // new profile's key and lists it. `name` is trimmed first. Nothing is written for a name
    // that is listed already in any letter case, or for "Default".
    void create(const QString& name, const QString& person, const QString& email);
    // Makes `name` the enabled profile.
    void enable(const QString& name);
    // Deletes the profile's key with everything below it; on success it leaves the list and
    // "Default" becomes the enabled profile. False (nothing changed) when it fails.
    bool remove(const QString& name);

private:
    RegistryAccess& registry_;
    QStringList listed_;
    QString enabled_;
};

}  // namespace tw::library
