#pragma once
// The desktop's own default browser: the browser's launcher (tidewake.desktop in
// $XDG_DATA_HOME/applications) named as the default for web pages and http/https addresses
// in the user's mimeapps.list, which is where desktops and `xdg-mime` look.
#include <QString>

namespace tw::library {

class DesktopDefault {
public:
    // $XDG_DATA_HOME/applications/tidewake.desktop.
    static QString launcherPath();
    // Writes the launcher for `browser` and makes it the default. False when a file could
    // not be written.
    static bool makeDefault(const QString& browser);
    // True when the user's lists name the launcher for every type and the launcher starts
    // `browser` (a moved installation is no longer the default).
    static bool isDefault(const QString& browser);
    // True when the user's lists name the launcher for every type, whatever it starts.
    static bool namedDefault();
};

}  // namespace tw::library
