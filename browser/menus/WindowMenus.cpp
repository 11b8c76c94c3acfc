#include "browser/menus/WindowMenus.h"

#include <QMainWindow>
#include <QUrl>

#include "browser/bookmarks/BookmarksMenu.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/datafiles/PathUtil.h"
#include "browser/menus/InstalledComponents.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuActions.h"
#include "browser/program/AutoUpdateCheck.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/MenuShortcuts.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

WindowMenus::WindowMenus(BrowserWindow& window, tw::platform::cMenu* hvn,
                         tw::platform::cMenuBar* bar)
    : QObject(&window.mainWindow()) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    mainMenu_ = new MainMenu(hvn, this);
    menuActions_ = new MenuActions(window, *mainMenu_);
    QVariant inventory;
    if (lib) lib->GetComponents(inventory);
    mainMenu_->build(InstalledComponents::fromInventory(
        inventory, [](const QString& path) { return pathExists(path); }));
    SearchAddresses search;
    search.siteName = QUrl(m.mainSiteUrl).host();
    search.search = m.searchSiteUrl;
    if (lib) {
        search.altavista = lib->GetUrl(QStringLiteral("altavista"));
        search.yahoo = lib->GetUrl(QStringLiteral("yahoo"));
        search.engines = lib->GetUrl(QStringLiteral("engines"));
    }
    mainMenu_->addDropDownGroups(search);
    bookmarksMenu_ = new BookmarksMenu(window, hvn);
    bookmarksMenu_->buildAfterFirstPage();
    // The editor works on the list the menu reads.
    connect(menuActions_, &MenuActions::bookmarkEditorRequested, bookmarksMenu_,
            &BookmarksMenu::build);
    connect(menuActions_, &MenuActions::favouriteRequested, bookmarksMenu_,
            [this](int index) { bookmarksMenu_->openIeFavourite(index); });
    bar->rebuild();
    connect(hvn, &tw::platform::cMenu::Click, menuActions_, &MenuActions::hvn_Click);
    connect(hvn, &tw::platform::cMenu::InitPopupMenu, menuActions_,
            &MenuActions::hvn_InitPopupMenu);
    connect(hvn, &tw::platform::cMenu::ItemHighlight, menuActions_,
            &MenuActions::hvn_ItemHighlight);
    connect(hvn, &tw::platform::cMenu::MenuCancel, menuActions_, &MenuActions::hvn_MenuCancel);
    connect(menuActions_, &MenuActions::autoUpdateRequested, this, [] { autoUpdateCheck(true); });
    connect(bar, &tw::platform::cMenuBar::ChevronClick, this, [this, bar](int x, int y) {
        bookmarksMenu_->build();
        mainMenu_->overflowPopup(bar, *menuActions_, x, y);
    });
    auto* shortcuts =
        new tw::platform::MenuShortcuts(hvn, &window.mainWindow(), mainMenu_->shortcuts());
    shortcuts->rebuild();
}

}  // namespace tw::browser
