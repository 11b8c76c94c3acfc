#pragma once
// The handlers behind the menu codes: what a window does for each menu's commands.
#include <QString>

namespace tw::browser {

class MenuCommands {
public:
    virtual ~MenuCommands() = default;
    virtual void fileCommand(const QString& command) = 0;                 // "00"
    virtual void editCommand(const QString& command) = 0;                 // "02"
    virtual void viewCommand(const QString& command) = 0;                 // "04"
    virtual void toolbarsCommand(const QString& command, int index) = 0;  // "06"
    virtual void webInfoCommand(const QString& command) = 0;              // "08"
    virtual void translateCommand(const QString& command) = 0;            // "0A"
    virtual void fontsCommand(const QString& command) = 0;                // "0C"
    virtual void goWakeCommand(const QString& command) = 0;               // "0E"
    virtual void bookmarksCommand(const QString& command) = 0;            // "22"
    virtual void editBookmarks() = 0;                                     // "24"
    // Bookmark entries ("28"), Netscape entries ("2A") and recent pages ("3C").
    virtual void navigateCommand(const QString& address) = 0;
    // A favourite ("2C"): the item and its full name when its key carried one.
    virtual void favouriteCommand(int index, const QString& fullName) = 0;
    virtual void halvornCommand(const QString& command, int index) = 0;   // "2E"
    virtual void helpCommand(const QString& command) = 0;                 // "30"
    virtual void onlineHelpCommand(const QString& command) = 0;           // "32"
    virtual void aboutCommand(const QString& command) = 0;                // "34"
    virtual void dropDownCommand(const QString& command, int index) = 0;  // "TB"
};

}  // namespace tw::browser
