/*
 * Carries out what a chosen menu item stands for and answers the questions the menu's opening
 * rules ask about the window. A click enters at hvn_Click, which splits the item's key and lets
 * MenuDispatcher call back into one of the command handlers here. A handler then runs a page
 * command, navigates, starts a program, shows a message or emits a signal for another part of the
 * window. Opening a menu takes the other path: applyPopupRules receives this object as a MenuState
 * and reads the const queries at the end. Both paths share the window, the menu object, the
 * process-wide Module1 data and one EngineCommands object made on first use.
 */
#include "browser/menus/MenuActions.h"

#include <QMainWindow>
#include <QProcess>
#include <QStatusBar>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/commands/ControlError.h"
#include "browser/commands/InternalCommand.h"
#include "browser/datafiles/PathUtil.h"
#include "browser/menus/CommandAllowed.h"
#include "browser/menus/FontSize.h"
#include "browser/menus/HelpBook.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuDispatcher.h"
#include "browser/menus/PageTranslation.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OfflineState.h"
#include "browser/program/OpenWindows.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/WindowMessages.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/EngineCommands.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cBrowser;
using tw::platform::Dialogs;

namespace {

// Holds the one start function in a local static, made at the first call. It is returned by
// reference so that setStarter can replace it in place. Program and arguments stay separate, so an
// address with spaces or quotes reaches the program as one argument.
MenuActions::Starter& starter() {
    static MenuActions::Starter start = [](const QString& program, const QStringList& arguments) {
        // Never through a shell.
        return QProcess::startDetached(program, arguments);
    };
    // The static outlives the call, so the returned reference stays valid.
    return start;
}

// Gives the engine's number for a File command, or 0 when the window handles the command itself.
// fileCommand uses the number as a condition, so 0 can't serve as a real command here. The
// comparison is exact, including case and spaces.
int fileEngineCommand(const QString& command) {
    if (command == QLatin1String("Save")) return 70;
    if (command == QLatin1String("Save As")) return 71;
    if (command == QLatin1String("Print")) return 27;
    if (command == QLatin1String("Print Preview")) return 2003;
    if (command == QLatin1String("Page Setup")) return 2004;
    return 0;
}

// Works like fileEngineCommand for the Edit menu: 0 sends editCommand on to its own named
// commands.
int editEngineCommand(const QString& command) {
    if (command == QLatin1String("Cut")) return 16;
    if (command == QLatin1String("Copy")) return 15;
    if (command == QLatin1String("Paste")) return 26;
    if (command == QLatin1String("Delete")) return 17;
    if (command == QLatin1String("Select All")) return 31;
    return 0;
}

void featureNotReady() {
    Dialogs::instance().messageBox(
        QStringLiteral("Feature not ready. You may have an outdated") + module1().lineBreak +
            QStringLiteral("version of Tidewake. Please run AutoUpdate."),
        tw::platform::vbInformation, QStringLiteral("Tidewake - AutoUpdate"));
}
}  // namespace

// The replacement counts for the whole process, not for one window. It must hold a callable
// function, because an empty std::function throws when fileCommand or halvornCommand calls it.
void MenuActions::setStarter(Starter start) { starter() = std::move(start); }

// The main window becomes the QObject parent and so deletes this object with itself. The window
// and the menu are kept as references, so both must stay alive as long as commands can arrive.
MenuActions::MenuActions(BrowserWindow& window, MainMenu& menu)
    : QObject(&window.mainWindow()), window_(window), menu_(menu) {}

EngineCommands& MenuActions::engine() const {
    // The first caller fixes which web view the commands act on, since web1() is read only once
    // here. The pointer is mutable because const queries such as engineCommandStatus can be that
    // first caller.
    if (!engine_) engine_ = new EngineCommands(window_.web1(), &window_.mainWindow());
    return *engine_;
}

// Takes the title before the icon, while messageBox wants the icon first; keep the two orders
// apart when editing a call.
void MenuActions::info(const QString& text, const QString& title, int icon) const {
    Dialogs::instance().messageBox(text, icon, title, &window_.mainWindow());
}

// ---- menu object events ----------------------------------------------------------------

void MenuActions::hvn_Click(int index) {
    tw::platform::cMenu* hvn = menu_.menu();
    try {
        // For the key "00Save" the code is "00" and the command "Save", which leads to fileCommand
        // and there to engine command 70.
        const MenuDispatcher::Split split =
            MenuDispatcher::split(hvn->key(index), hvn->caption(index), hvn->helpText(index));
        // A shortened key goes back to the item before the handler runs, so a handler that looks
        // at the item already finds the new key.
        if (split.newKey) hvn->setKey(index, *split.newKey);
        MenuDispatcher::dispatch(split, index, *this);
    } catch (const std::exception& e) {
        // Exceptions derived from std::exception end here as an error report, because Qt doesn't
        // support letting them travel out through a signal's emission.
        reportError(QStringLiteral("0020"), RuntimeError::from(e));
    }
}

// Resets the status text left by an earlier highlight, then lets the rules set up the menu's
// children. The rules get their answers from the MenuState methods below.
void MenuActions::hvn_InitPopupMenu(int index) {
    window_.setStatusPanelText(2, kAppCaption);
    menu_.applyPopupRules(index, *this);
}

void MenuActions::hvn_ItemHighlight(int index) {
    tw::platform::cMenu* hvn = menu_.menu();
    // A separator has nothing to describe, so the panel is emptied; otherwise the previous item's
    // text would stay.
    if (hvn->caption(index).startsWith(tw::platform::cMenu::separatorMarker)) {
        window_.setStatusPanelText(2, QString());
        return;
    }
    QString text = hvn->helpText(index);
    if (hvn->key(index).startsWith(QLatin1String("2C"))) {
        // Cuts the text from the first ".url" on, so "News.url" is shown as "News". The search is
        // case-sensitive, and text without that ending stays whole.
        const int url = text.indexOf(QLatin1String(".url"));
        if (url >= 0) text = text.left(url);
    }
    if (isInternalCommand(text)) {
        // The command's argument says more than the command.
        const int open = text.indexOf(QLatin1Char('('));
        const int close = text.indexOf(QLatin1Char(')'), open + 1);
        // For "cmd(abc)" the brackets stand at 3 and 7, so mid(4, 3) gives "abc". Without a
        // complete pair the text becomes empty, and the command itself is not shown.
        text = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : QString();
    }
    // An empty text gets no suffix, or a disabled item without a description would show only
    // "(Disabled)".
    if (!text.isEmpty() && !hvn->enabled(index)) text += QStringLiteral(" (Disabled)");
    window_.setStatusPanelText(2, text.trimmed());
}

void MenuActions::hvn_MenuCancel() { window_.setStatusPanelText(2, kAppCaption); }

// ---- File -------------------------------------------------------------------------------

void MenuActions::runFileEngineCommand(int command) {
    // Asks before running, with this object supplying the window's state. A refusal is explained
    // to the user here, while a failure of the command itself is reported below.
    if (!CommandAllowed::test(command, *this)) {
        info(QStringLiteral("This action is cannot be executed at this time.") +
                 module1().lineBreak + QStringLiteral("Please try again later.'"),
             kTitle, tw::platform::vbInformation);
        return;
    }
    if (!engine().exec(command, EngineCommands::promptUser))
        showControlError(QStringLiteral("ExecWB"), window_.isLoading(), &window_.mainWindow());
}

void MenuActions::fileCommand(const QString& command) {
    Module1& m = module1();
    cBrowser* web = window_.web1();
    // A number other than 0 ends the search here; the names further down are compared only for
    // commands the engine doesn't take.
    if (const int engineCommand = fileEngineCommand(command)) {
        runFileEngineCommand(engineCommand);
    } else if (command == QLatin1String("New Window")) {
        window_.openBlankWindow();
    } else if (command == QLatin1String("Open")) {
        window_.openLocation();
    } else if (command == QLatin1String("Edit With Tidepen")) {
        // The name is joined on directly, so appPath must end with a separator: "/opt/tw/" gives
        // "/opt/tw/tidepen".
        const QString editor = m.appPath + QStringLiteral("tidepen");
        if (!pathExists(editor)) {
            info(QStringLiteral("The Tidepen component was not found.") + m.lineBreak +
                     QStringLiteral("Please run Tidewake AutoUpdate."),
                 kErrorTitle, tw::platform::vbInformation);
            return;
        }
        starter()(editor, {window_.currentAddress()});
    } else if (command == QLatin1String("Offline Surfing")) {
        // Switches to the opposite of the view's present state. The check mark is then set from a
        // fresh reading of the view, not from the value asked for, so it shows the state that
        // really holds.
        OfflineState::setOffline(!web->Offline());
        menu_.menu()->setChecked(menu_.menu()->indexOfKey(QStringLiteral("00Offline Surfing")),
                                 web->Offline());
    } else if (command == QLatin1String("Close")) {
        window_.mainWindow().close();
    } else if (command == QLatin1String("Exit")) {
        OpenWindows::closeAll(&window_.mainWindow());
    }
}

// ---- Edit -------------------------------------------------------------------------------

void MenuActions::editCommand(const QString& command) {
    if (const int engineCommand = editEngineCommand(command)) {
        // runEngineCommand needs somewhere to put its result, though nothing here reads it. The
        // true before it asks for the command to be carried out; editCommandAvailable makes the
        // same call with false.
        bool done = false;
        window_.runEngineCommand(engineCommand, EngineCommands::dontPromptUser, true, done);
    } else if (command == QLatin1String("Find in Page")) {
        if (CommandAllowed::test(QStringLiteral("find in page"), *this)) engine().find(false);
    } else if (command == QLatin1String("Find Next")) {
        if (CommandAllowed::test(QStringLiteral("find next"), *this)) engine().find(true);
    } else if (command == QLatin1String("Options")) {
        emit optionsRequested();
    }
}

// ---- View -------------------------------------------------------------------------------

void MenuActions::viewCommand(const QString& command) {
    if (command == QLatin1String("FullScreen")) {
        // F11 also leaves full screen: the menu bar is hidden there.
        emit windowModeRequested(false, -1);
    } else if (command == QLatin1String("Theater Mode")) {
        emit windowModeRequested(true, -1);
    } else if (command == QLatin1String("History")) {
        emit historyPanelRequested();
    } else if (command == QLatin1String("Page Source")) {
        window_.navigate(QStringLiteral("view-source:") + window_.currentAddress());
    } else if (command == QLatin1String("Page Properties")) {
        if (!engine().exec(10, EngineCommands::doDefault))
            showControlError(QStringLiteral("ExecWB"), window_.isLoading(), &window_.mainWindow());
    }
    // "Last Surfing's Info" has no action.
}

void MenuActions::toolbarsCommand(const QString& command, int index) {
    emit toolbarsCommandRequested(command, index);
}

void MenuActions::webInfoCommand(const QString& command) {
    static const QStringList modes{QStringLiteral("BookMarks"), QStringLiteral("History"),
                                   QStringLiteral("Instructions"), QStringLiteral("Compare")};
    // The position in the list decides the mode: "BookMarks" is 1 and "Compare" is 4. An unknown
    // name gives -1 + 1 = 0 and is ignored, so reordering the list would open the wrong view.
    const int mode = int(modes.indexOf(command)) + 1;
    if (mode > 0) window_.activateSideView(mode);
}

void MenuActions::translateCommand(const QString& command) {
    // An empty address means there is no translation page to open, and the current page stays.
    const QString address = PageTranslation::address(command, window_.currentAddress());
    if (!address.isEmpty()) window_.navigate(address);
}

// Zooms the page and moves the menu mark together, so the two agree. Only a choice from the menu
// is saved; applySavedFontSize passes false because the value has just been read from the same
// setting.
void MenuActions::setFontSize(int size, bool save) {
    window_.web1()->ExecWB(cBrowser::OLECMDID_ZOOM, EngineCommands::dontPromptUser, size);
    menu_.setFontCheck(size);
    if (save) {
        const Module1& m = module1();
        if (m.libraryObject)
            m.libraryObject->regWrite(m.userKey, QStringLiteral("FontSize"), size, 4);
    }
}

void MenuActions::fontsCommand(const QString& command) {
    // The condition tests whether a size was found, not its value, so size 0 is applied like the
    // others.
    if (const std::optional<int> size = FontSize::fromCommand(command)) setFontSize(*size, true);
}

void MenuActions::applySavedFontSize() {
    const Module1& m = module1();
    // Without the library the variant is invalid, so fromSetting has to turn a missing setting
    // into a usable size as well.
    const QVariant stored = m.libraryObject
                                ? m.libraryObject->regRead(m.userKey, QStringLiteral("FontSize"))
                                : QVariant();
    setFontSize(FontSize::fromSetting(stored), false);
}

// ---- GoWake, Bookmarks ----------------------------------------------------------------

void MenuActions::goWakeCommand(const QString& command) {
    tw::platform::cToolbar* bar = window_.tbrMain();
    // Presses the toolbar button instead of repeating its action, so menu and button do the same
    // thing. A missing toolbar, an absent button or a disabled one makes the command do nothing.
    if (bar && bar->indexOfKey(command) >= 0 && bar->enabled(command)) bar->press(command);
}

void MenuActions::bookmarksCommand(const QString& command) {
    if (command == QLatin1String("Add to Bookmarks")) {
        if (CommandAllowed::test(QStringLiteral("add to bookmarks"), *this)) {
            window_.addCurrentPageToBookmarks(false);
        }
    } else if (command == QLatin1String("Add to Links")) {
        emit addToLinksRequested();
    }
}

void MenuActions::editBookmarks() {
    if (CommandAllowed::test(QStringLiteral("edit bookmarks"), *this))
        emit bookmarkEditorRequested();
}

void MenuActions::navigateCommand(const QString& address) {
    // A submenu without entries (or "(Empty)") carries no address, and a folder or separator
    // of the bookmark list carries only its marker: neither is a page to open.
    if (address.trimmed().isEmpty() || address == QLatin1String("<folder>") ||
        address == QLatin1String("<separator>"))
        return;
    window_.navigate(address);
}

void MenuActions::favouriteCommand(int index, const QString& fullName) {
    emit favouriteRequested(index, fullName);
}

// ---- Halvorn ------------------------------------------------------------------------------

void MenuActions::halvornCommand(const QString& command, int index) {
    tw::platform::cMenu* hvn = menu_.menu();
    bool numeric = false;
    command.toInt(&numeric);
    // A number names an installed component: command "3" belongs to the item with key "2E3", whose
    // help text holds the program's path. Names such as "AutoUpdate" fail the conversion and are
    // handled below.
    if (numeric) {
        const int item = hvn->indexOfKey(QStringLiteral("2E") + command);
        const QString path = hvn->helpText(item);
        if (pathExists(path)) {
            starter()(path, {});
        } else {
            info(QStringLiteral("An unexpected error has occurred.") + module1().lineBreak +
                     hvn->caption(item) + QStringLiteral(" was not found."),
                 kTitle, tw::platform::vbExclamation);
            // The item is disabled after the message, so the same missing program can't be chosen
            // again while it stays so.
            hvn->setEnabled(item, false);
        }
        return;
    }
    Q_UNUSED(index);
    if (command == QLatin1String("AutoUpdate")) {
        emit autoUpdateRequested();
    } else if (command == QLatin1String("Minimize All")) {
        WindowMessages::broadcastGeneral(WindowMessages::kMinimizeAll);
    } else if (command == QLatin1String("Exit All")) {
        WindowMessages::exitAll(&window_.mainWindow());
    }
}

// ---- Help -------------------------------------------------------------------------------

void MenuActions::helpCommand(const QString& command) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (command == QLatin1String("Contents")) {
        // The local help page is shown only once writeOut reports success. Otherwise the user is
        // asked first, and any answer but Yes leaves the window as it was.
        if (HelpBook::writeOut(m.appPath)) {
            window_.showInSidePanel(m.localHelpUrl, QStringLiteral("Help"),
                                    QStringLiteral("The Tidewake help file"),
                                    QStringLiteral("help"));
        } else if (Dialogs::instance().messageBox(
                       QStringLiteral("Local help is not available.") + m.lineBreak +
                           QStringLiteral("Would you like to try the online help files?"),
                       tw::platform::vbYesNo | tw::platform::vbQuestion, kTitle,
                       &window_.mainWindow()) == tw::platform::vbYes) {
            window_.navigate(m.mainSiteUrl + QStringLiteral("help"));
        }
    } else if (command == QLatin1String("Release Notes")) {
        // Without the library the address is empty, and the command ends without a message, unlike
        // "Product Info and Support" below.
        const QString address = lib ? lib->GetUrl(QStringLiteral("releases")) : QString();
        if (!address.isEmpty()) {
            window_.showInSidePanel(address, QStringLiteral("Online Help"),
                                    QStringLiteral("Release Notes"), QStringLiteral("help"));
        }
    } else if (command == QLatin1String("Report a Bug")) {
        if (lib) lib->BugReport();
    }
}

void MenuActions::onlineHelpCommand(const QString& command) {
    TidewakeL* lib = module1().libraryObject;
    if (command == QLatin1String("Product Info and Support")) {
        const QString address = lib ? lib->GetUrl(QStringLiteral("infosupport")) : QString();
        if (address.isEmpty()) {
            featureNotReady();
            return;
        }
        window_.showInSidePanel(address, QStringLiteral("Online Help"),
                                QStringLiteral("Product Info and Support"), QStringLiteral("help"));
    }
}

void MenuActions::aboutCommand(const QString& command) {
    TidewakeL* lib = module1().libraryObject;
    // Both About boxes belong to the library, so without it neither can be shown.
    if (!lib) return;
    if (command == QLatin1String("About Tidewake")) {
        lib->About(QStringLiteral("Tidewake"), kAppCaption, module1().appVersion);
    } else if (command == QLatin1String("About TWLibrary")) {
        lib->About(QStringLiteral("TidewakeLibrary"), QString(), QString());
    }
}

// ---- toolbar drop-down lists -----------------------------------------------------------

void MenuActions::dropDownCommand(const QString& command, int index) {
    tw::platform::cMenu* hvn = menu_.menu();
    if (command == QLatin1String("Print")) {
        // Printed at once, without the print dialog.
        if (!engine().exec(cBrowser::OLECMDID_PRINT, EngineCommands::dontPromptUser))
            showControlError(QStringLiteral("ExecWB"), window_.isLoading(), &window_.mainWindow());
        return;
    }
    // The other lists are left to the window, which gets the item's help text and caption along
    // with the command.
    window_.toolbarDropdown(command, hvn->helpText(index), hvn->caption(index));
}

// ---- MenuState ------------------------------------------------------------------------------

int MenuActions::engineCommandStatus(int command) const { return engine().status(command); }

bool MenuActions::editCommandAvailable(int command) const {
    // Starts as false so that the command counts as unavailable unless runEngineCommand says
    // otherwise. The false argument makes this a question only; nothing is cut, copied or pasted.
    bool available = false;
    window_.runEngineCommand(command, EngineCommands::dontPromptUser, false, available);
    return available;
}

bool MenuActions::isRealPage() const {
    QString address = window_.currentAddress();
    return isValidPageUrl(address, 0, module1().blankPage);
}

// Weaker than isRealPage: a non-empty address is enough, whatever it points to.
bool MenuActions::documentLoaded() const { return !window_.currentAddress().isEmpty(); }

bool MenuActions::bookmarkListEmpty() const { return bookmarkList().count() < 1; }

void MenuActions::syncOffline() { OfflineState::follow(); }

bool MenuActions::offline() const { return window_.web1()->Offline(); }

bool MenuActions::logoVisible() const { return window_.logoVisible(); }

// isHidden is used because isVisible would also be false while the main window itself isn't shown,
// even with the bar switched on.
bool MenuActions::statusBarVisible() const { return !window_.mainWindow().statusBar()->isHidden(); }

bool MenuActions::sidePanelVisible() const { return window_.sidePanelVisible(); }
bool MenuActions::miniPanelVisible() const { return window_.miniBrowserVisible(); }

// Answers by the button's key. Back and Forward depend on entries in their drop-down lists, so
// those lists must be filled before this is asked; a group of 0 means there is no list. A key not
// named here counts as available.
bool MenuActions::toolbarCommandAvailable(const QString& key) const {
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        const int group = menu_.dropDownGroup(key);
        return group > 0 && menu_.menu()->childCount(group) > 0;
    }
    if (key == QLatin1String("Stop")) return window_.web1()->Busy();
    if (key == QLatin1String("Print") || key == QLatin1String("Translate!")) return isRealPage();
    if (key == QLatin1String("DizUzar")) return sidePanelVisible();
    if (key == QLatin1String("MiniBrowser")) return miniPanelVisible();
    if (key == QLatin1String("FullScreen")) return false;
    return true;
}

}  // namespace tw::browser
