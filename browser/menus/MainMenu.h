#pragma once
// The main window's menu object filled with the menu tree, and what changes it later: the
// recent pages, the text-size marks, the opening rules and the menu-bar overflow popup.
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

#include "browser/menus/MenuTree.h"
#include "browser/navigation/PageLists.h"
#include "platform/cmdbar/MenuShortcuts.h"

namespace tw::platform {
class cMenu;
class cMenuBar;
}  // namespace tw::platform

namespace tw::browser {

class MenuState;

class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(tw::platform::cMenu* hvn, QObject* parent = nullptr);

    tw::platform::cMenu* menu() const { return hvn_; }
    // File to Help, with the installed components in the Halvorn menu.
    void build(const QList<InstalledComponent>& components);
    // The caption-less groups behind the toolbar's drop-down arrows.
    void addDropDownGroups(const SearchAddresses& search);

    // The keys of the items of the menu tree, as its captions name them.
    const QList<tw::platform::MenuShortcut>& shortcuts() const { return shortcuts_; }
    // The entries of a menu table whose captions name a shortcut.
    static QList<tw::platform::MenuShortcut> shortcutTable(const QList<MenuRow>& rows);

    int goWakeMenu() const { return goWake_; }
    int bookmarksMenu() const { return bookmarks_; }
    int favouritesMenu() const { return favourites_; }
    int netscapeMenu() const { return netscape_; }
    // The group a toolbar button's drop-down arrow shows: the history lists for "Back" and
    // "Forward", else the "TB" group whose items carry the button's key; 0 for none.
    int dropDownGroup(const QString& buttonKey) const;

    // Replaces the "3C" items with the pages, the current one marked. `fit` fits a title.
    void rebuildRecentPages(const RecentPages& pages,
                            const std::function<QString(const QString&)>& fit);
    // Marks exactly one of "Size0".."Size4".
    void setFontCheck(int size);
    // Runs the opening rule of the item's menu on its children.
    void applyPopupRules(int index, MenuState& state);

    // A copy of the whole menu without the drop-down groups and without the menus the bar
    // shows; the hidden menus get their opening rules first. `origin` maps copy to original.
    std::unique_ptr<tw::platform::cMenu> overflowCopy(tw::platform::cMenuBar* bar, MenuState& state,
                                                      QHash<int, int>* origin);
    // Shows the overflow copy at (x, y) and fires the chosen item of the real menu.
    void overflowPopup(tw::platform::cMenuBar* bar, MenuState& state, int x, int y);

    // The index of the child of `parent` whose caption (before any tab) is `caption`.
    int childByCaption(int parent, const QString& caption) const;

private:
    int addRows(const QList<MenuRow>& rows, int topParent);

    tw::platform::cMenu* hvn_;
    int goWake_ = 0, bookmarks_ = 0, favourites_ = 0, netscape_ = 0;
    QList<tw::platform::MenuShortcut> shortcuts_;
};

}  // namespace tw::browser
