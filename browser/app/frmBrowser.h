#pragma once
// A browser window. Every window of the process is one of these; the first one starts
// the program (library, settings, start page).
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <memory>
#include <utility>

#include "browser/app/ProgramStart.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/navigation/BackForwardList.h"
#include "browser/navigation/PageLists.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace tw::platform {
class cBrowser;
class cMenu;
class cMenuBar;
class cRebar;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class DizUzar;
class MiniTide;
class OpenLocation;
class MainMenu;
class BookmarksMenu;
class AddressBand;
class HistoryGroups;
class PageEvents;
class StatusBar;
class WindowChrome;
class MenuActions;
class WindowMenus;
class PageCommands;

class frmBrowser : public QMainWindow, public BrowserWindow {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);
    ~frmBrowser() override;

    // Runs the window's load. False when the process must end (the user was told why).
    bool Form_Load();

    quintptr hWnd() const { return handle_; }
    // Loaded windows less one: 0 for the first (or last) window.
    static int countOtherWindows();
    // The open windows, in the order they were made.
    static QList<frmBrowser*> loadedWindows();

    tw::platform::cBrowser* web1() const override { return web1_; }
    QMainWindow& mainWindow() override { return *this; }
    // The side panel's width in twips, kept for the next start.
    qint32 webInfoWidthTwips() const;
    double twipsPerPixel() const override;
    bool isLoading() const override { return loading_; }

    bool userNewWindow = false;

    // The start address of this window (set before Form_Load; empty for none).
    void setStartAddress(const QString& address) { startAddress_ = address; }
    // The address band's boxes; a list of suggestions attaches to the address box.
    QComboBox* cboAddress() const override;
    QComboBox* cboMode() const;
    QString statusPanelText(int panel) const override;
    QString indicatorText() const;
    QString addressLabel() const;
    const BackForwardList& backForward() const override;
    const RecentPages& recentPages() const { return recentPages_; }
    tw::platform::cToolbar* tbrMain() const override { return tbrMain_; }
    tw::platform::cMenu* menuObject() const { return hvn_; }
    // The window's menus and their parts; null before the menus are built.
    MainMenu* mainMenu() const;
    BookmarksMenu* bookmarksMenu() const;
    MenuActions* menuActions() const;
    // Toolbars, bands, links bar, window modes and layout.
    WindowChrome* chrome() const { return chrome_; }
    // Reads the links file again into the links bar (another window changed it).
    void reloadLinksBar();
    void setStatusPanelText(int panel, const QString& text) override;
    void runBusyAnimation(bool on) override;
    void showStatusNote(const QString& text) override;
    bool logoVisible() const override;
    bool sidePanelVisible() const override;
    bool miniBrowserVisible() const override;
    void openBlankWindow() override;
    void openLocation() override { emit openLocationRequested(); }
    const QString& lastFailedUrl() const override;
    // The failed address a reload goes back to, forgotten once taken.
    QString takeLastFailedUrl() override;
    qint32 twoPixelsTwips() const override { return twoPixelsTwips_; }

    // The address box's Enter, the GoWake button and a choice from the list.
    void cboAddress_KeyPress(int keyAscii);
    void tbrAddress_ButtonClick(const QString& key);
    void cboAddress_Click();
    void addRecentAddress(const QString& address, const QString& title);
    void updateBackForward(const QString& address, const QString& title);
    void toolbarDropdown(const QString& button, const QString& itemAddress,
                         const QString& itemCaption = QString()) override;
    // Tests or runs an editing or page command; `result` tells whether it was available.
    void runEngineCommand(int command, const QVariant& option, bool execute, bool& result) override;
    // Fits a caption into a width in twips, in this window's font.
    QString shortenCaption(const QString& text, bool& shortened, int maxWidth, bool middle) const;
    // CommandTarget
    void navigate(const QString& address) override;
    QString currentAddress() const override;
    void goingTo() override;
    void atRest() override;
    void restoreAddressBox() override;
    void pressBack() override;
    void refresh(int level) override;
    void redraw() override;
    void showInSidePanel(const QString& address, const QString& title, const QString& label,
                         const QString& style) override;
    void hideSidePanel() override;
    void activateSideView(int view) override;
    void addCurrentPageToBookmarks(bool prompt) override;
    void openMessageWindow() override;
    // The history page in the side panel.
    void showHistory();
    // The history file changed: a side panel that shows it reloads.
    void historyChanged();
    DizUzar* dizUzar() const { return dizUzar_; }
    MiniTide* miniTide() const { return miniTide_; }
    // The main view, the side panel's and the mini panel's.
    QList<tw::platform::cBrowser*> webViews() const;
    // Appends a bookmark (the current page when both are empty) to the bookmark file.
    void addToBookmarks(const QString& url, const QString& title);

signals:
    // A completed navigation the history should record (address, title).
    void pageRecorded(const QString& address, const QString& title);
    void openLocationRequested();
    void messageWindowRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();
    void Form_Deactivate();
    void Form_QueryUnload();
    // The steps of Form_Load.
    void prepareWindow();
    void loadActivityBitmaps();
    void placeSplitterBar();
    void readSidePanelWidth();
    void finishProgramStart();
    void navigateToStartPage();
    // The steps of buildChrome.
    void buildChrome();
    void buildBars();
    void buildPageArea();
    void buildTimers();
    void buildMenus();
    void buildToolbars();
    void prepareWebView();
    void setUpSidePanel();
    void connectDialogs();
    void applyFontSize();
    void animateLogo();

    quintptr handle_;
    bool loading_ = true;
    ProgramStart programStart_;
    bool unloaded_ = false;
    QString startAddress_;
    // The command line's toolbar state, handed to the chrome (empty: the stored one).
    QString startToolbarState_;
    qint32 twoPixelsTwips_ = 0;

    QPixmap downloadStrip_, logoStrip_, busyStrip_;
    int logoFrame_ = 0;

    tw::platform::cMenu* hvn_ = nullptr;
    tw::platform::cMenuBar* tbrMenu_ = nullptr;
    tw::platform::cToolbar* tbrMain_ = nullptr;
    tw::platform::cRebar* cReBar1_ = nullptr;
    AddressBand* addressBand_ = nullptr;
    PageEvents* pageEvents_ = nullptr;
    HistoryGroups* historyGroups_ = nullptr;
    RecentPages recentPages_;
    QLabel* imgAni1_ = nullptr;
    QWidget* central_ = nullptr;
    QWidget* picSplit_ = nullptr;
    tw::platform::cBrowser* web1_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    QTimer* tmrLogo_ = nullptr;
    WindowMenus* menus_ = nullptr;
    std::unique_ptr<PageCommands> pageCommands_;
    WindowChrome* chrome_ = nullptr;
    DizUzar* dizUzar_ = nullptr;
    MiniTide* miniTide_ = nullptr;
    OpenLocation* openLocation_ = nullptr;
};

}  // namespace tw::browser
