#pragma once
// A window's menus as one part: the menu tree with its commands, the Bookmarks menu, the keys
// of the menu table and the menu bar's overflow popup. Made with the window, its menu object
// and its menu bar, which it fills and answers.
#include <QObject>

namespace tw::platform {
class cMenu;
class cMenuBar;
}  // namespace tw::platform

namespace tw::browser {

class BookmarksMenu;
class BrowserWindow;
class MainMenu;
class MenuActions;

class WindowMenus : public QObject {
    Q_OBJECT
public:
    WindowMenus(BrowserWindow& window, tw::platform::cMenu* hvn, tw::platform::cMenuBar* bar);

    MainMenu* mainMenu() const { return mainMenu_; }
    MenuActions* actions() const { return menuActions_; }
    BookmarksMenu* bookmarksMenu() const { return bookmarksMenu_; }

private:
    MainMenu* mainMenu_ = nullptr;
    MenuActions* menuActions_ = nullptr;
    BookmarksMenu* bookmarksMenu_ = nullptr;
};

}  // namespace tw::browser
