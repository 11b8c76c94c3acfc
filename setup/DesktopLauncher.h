#pragma once
// The freedesktop launcher of the browser (tidewake.desktop in $XDG_DATA_HOME/applications):
// puts the browser into the desktop's program menu. It declares what the browser opens but
// leaves the choice of the default browser to the user.
#include <QString>

namespace tw::setup {

class DesktopLauncher {
public:
    // $XDG_DATA_HOME/applications/tidewake.desktop ($XDG_DATA_HOME defaults to ~/.local/share).
    static QString defaultPath();

    // The whole launcher for `program`; `icon` is an icon file or a theme icon name.
    static QString contents(const QString& program, const QString& icon);
    // Writes the launcher atomically. False with the reason in `error`.
    static bool write(const QString& file, const QString& program, const QString& icon,
                      QString* error);
};

}  // namespace tw::setup
