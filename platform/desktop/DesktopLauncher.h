#pragma once
// The freedesktop launcher of the browser (tidewake.desktop in $XDG_DATA_HOME/applications):
// puts the browser into the desktop's program menu and declares what the browser opens. The
// installer writes it; the library writes it again when it makes the browser the default.
#include <QString>
#include <QStringList>

namespace tw::platform {

class DesktopLauncher {
public:
    // $XDG_DATA_HOME/applications/tidewake.desktop ($XDG_DATA_HOME defaults to ~/.local/share).
    static QString defaultPath();

    // "tidewake.desktop": the name the desktop knows the launcher by.
    static QString desktopId();
    // The types and address schemes the browser opens.
    static QStringList mimeTypes();
    // The Exec value that starts `program` with the address or file handed over.
    static QString execValue(const QString& program);
    // The program's own icon file beside it, or a theme icon every desktop has.
    static QString iconFor(const QString& program);

    // The whole launcher for `program`; `icon` is an icon file or a theme icon name.
    static QString contents(const QString& program, const QString& icon);
    // Writes the launcher atomically. False with the reason in `error`.
    static bool write(const QString& file, const QString& program, const QString& icon,
                      QString* error);
};

}  // namespace tw::platform
