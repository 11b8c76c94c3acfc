#pragma once
// The user's default applications: the mimeapps.list files in $XDG_CONFIG_HOME that name,
// per type or address scheme ("text/html", "x-scheme-handler/https"), the desktop entry that
// opens it. Changed as text, so every line the user or another program wrote stays.
#include <QString>
#include <QStringList>

namespace tw::platform {

class MimeAppsList {
public:
    // $XDG_CONFIG_HOME/mimeapps.list ($XDG_CONFIG_HOME defaults to ~/.config).
    static QString userPath();
    // The user's lists in the order the desktop reads them: one per desktop named in
    // $XDG_CURRENT_DESKTOP ("<desktop>-mimeapps.list", lower case), then userPath().
    static QStringList userPaths();

    // The first entry that [Default Applications] of `text` names for `type` (letter case
    // of the type ignored); empty when it names none.
    static QString defaultIn(const QString& text, const QString& type);
    // `text` with `desktopId` the default for every one of `types`: their lines in
    // [Default Applications] replaced or added (the group too when missing), and
    // `desktopId` taken out of their [Removed Associations], which would hide it.
    static QString withDefault(const QString& text, const QString& desktopId,
                               const QStringList& types);

    // The default the desktop finds for `type` in the user's lists; empty when none names one.
    static QString userDefault(const QString& type);
    // Makes `desktopId` the user's default for `types` in userPath(), and in a
    // desktop-specific list that names another default for one of them (it would win).
    // Each file is replaced atomically. False when a file could not be written.
    static bool setUserDefault(const QString& desktopId, const QStringList& types);
};

}  // namespace tw::platform
