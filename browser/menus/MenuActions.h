#pragma once
// What the main window's menu commands do, and the window's answers to the menu rules.
// Commands that belong to other parts of the window (toolbars, links, side panel, history,
// bookmark editor, options) are handed on as signals.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "browser/menus/MenuCommands.h"
#include "browser/menus/MenuState.h"

namespace tw::platform {
class EngineCommands;
}

namespace tw::browser {

class BrowserWindow;
class MainMenu;
using tw::platform::EngineCommands;

class MenuActions : public QObject, public MenuCommands, public MenuState {
    Q_OBJECT
public:
    MenuActions(BrowserWindow& window, MainMenu& menu);

    // The page commands of the window's web view (made on first use: the view comes late).
    EngineCommands& engine() const;
    // The menu object's events.
    void hvn_Click(int index);
    void hvn_InitPopupMenu(int index);
    void hvn_ItemHighlight(int index);
    void hvn_MenuCancel();
    // Reads "FontSize" and applies it as the Fonts menu would, without writing it.
    void applySavedFontSize();

    // Starts the editor and the installed components; tests replace it.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static void setStarter(Starter starter);

    // MenuCommands
    void fileCommand(const QString& command) override;
    void editCommand(const QString& command) override;
    void viewCommand(const QString& command) override;
    void toolbarsCommand(const QString& command, int index) override;
    void webInfoCommand(const QString& command) override;
    void translateCommand(const QString& command) override;
    void fontsCommand(const QString& command) override;
    void goWakeCommand(const QString& command) override;
    void bookmarksCommand(const QString& command) override;
    void editBookmarks() override;
    void navigateCommand(const QString& address) override;
    void favouriteCommand(int index, const QString& fullName) override;
    void halvornCommand(const QString& command, int index) override;
    void helpCommand(const QString& command) override;
    void onlineHelpCommand(const QString& command) override;
    void aboutCommand(const QString& command) override;
    void dropDownCommand(const QString& command, int index) override;

    // MenuState
    int engineCommandStatus(int command) const override;
    bool editCommandAvailable(int command) const override;
    bool isRealPage() const override;
    bool documentLoaded() const override;
    bool bookmarkListEmpty() const override;
    void syncOffline() override;
    bool offline() const override;
    bool logoVisible() const override;
    bool statusBarVisible() const override;
    bool sidePanelVisible() const override;
    bool miniPanelVisible() const override;
    bool toolbarCommandAvailable(const QString& key) const override;

signals:
    // Handed on to the parts of the window that own them.
    void toolbarsCommandRequested(const QString& command, int index);
    void windowModeRequested(bool theater, int mode);
    void addToLinksRequested();
    void historyPanelRequested();
    void bookmarkEditorRequested();
    void optionsRequested();
    void favouriteRequested(int index, const QString& fullName);
    void autoUpdateRequested();

private:
    void setFontSize(int size, bool save);
    void runFileEngineCommand(int command);
    void info(const QString& text, const QString& title, int icon) const;

    BrowserWindow& window_;
    MainMenu& menu_;
    mutable EngineCommands* engine_ = nullptr;
};

}  // namespace tw::browser
