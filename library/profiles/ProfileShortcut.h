#pragma once
// A desktop shortcut that starts a program: a Desktop Entry file in the user's desktop
// folder, named after its description and never written over an existing file.
#include <QString>
#include <QStringList>

namespace tw::library {

class ProfileShortcut {
public:
    // The user's desktop folder: what `xdg-user-dir DESKTOP` says, else $XDG_DESKTOP_DIR,
    // else ~/Desktop. Without a trailing "/".
    static QString desktopFolder();
    // A free file name in `folder` for the description: "<description>.desktop", or the
    // numbered name when that is taken. Empty when no name is free.
    static QString fileName(const QString& folder, const QString& description);
    // The entry's text. The argument after a "-p" or "-u" switch is always put in double
    // quotes, so the program reads `-p "name"` as it would from any command line.
    static QString contents(const QString& target, const QStringList& arguments,
                            const QString& description, const QString& icon);
    // The program's own icon file beside it, or a theme icon every desktop has.
    static QString iconFor(const QString& target);

    // Creates the shortcut on the desktop. The path of the new file, or empty on failure
    // (nothing is left behind then).
    static QString createProfileShortcut(const QString& target, const QStringList& arguments,
                                         const QString& description);
};

}  // namespace tw::library
