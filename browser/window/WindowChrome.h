#pragma once
// The main window's chrome: the rebar and its four bands, the status bar's visibility, the
// layout of the page and the side panel, and the splitter between them. The navigation toolbar
// (NavigationToolbar), the window modes and position (WindowModeSwitch), the links bar
// (LinksBar), the full-screen toolbar (FullScreenToolbar) and the side-panel host
// (SidePanelHost) are parts of their own that the chrome makes and places. The chrome owns
// the window's toolbar state string.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include "browser/window/SidePanelHost.h"

class QLabel;
class QProgressBar;
class QWidget;

class QMainWindow;

namespace tw::platform {
class cMenu;
class cMenuBar;
class cRebar;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class BrowserWindow;
class cSplitter;
class FullScreenToolbar;
class LinksBar;
class MainMenu;
class MenuActions;
class NavigationToolbar;
class WindowModeSwitch;

class WindowChrome : public QObject {
    Q_OBJECT
public:
    // The window's widgets the chrome arranges, made by the window before its chrome.
    struct Parts {
        tw::platform::cMenu* menu = nullptr;
        tw::platform::cMenuBar* menuBar = nullptr;
        tw::platform::cToolbar* navigation = nullptr;
        tw::platform::cRebar* rebar = nullptr;
        QWidget* addressBand = nullptr;
        QLabel* logo = nullptr;
        QWidget* central = nullptr;
        QWidget* splitBar = nullptr;
        QProgressBar* progress = nullptr;
        MainMenu* mainMenu = nullptr;
        MenuActions* menuActions = nullptr;
        QPixmap logoStrip;
        // The state to start with; empty reads "ToolbarState".
        QString toolbarState;
    };

    WindowChrome(BrowserWindow& window, const Parts& parts);
    ~WindowChrome() override;

    // Program-wide: set while the first window starts, until it first moves.
    static bool restoringSettings;

    // Once per window, from its load: background, bands, toolbars, links bar, state.
    void setUp();
    // `state` empty reads "ToolbarState"; an invalid state gives the default.
    void applyToolbarState(const QString& state = QString());
    // The window's 24-digit toolbar and band layout.
    const QString& toolbarState() const { return toolbarState_; }
    void setBandVisible(const QString& key, bool visible);
    bool bandVisible(const QString& key) const;
    void layoutWindow();
    // Menu code "06".
    void toolbarsCommand(const QString& command, int index);
    // `mode` -1 toggles (full screen, or theater with `theater`).
    void setWindowMode(bool theater, int mode);
    int currentMode() const;
    bool theater() const;
    // true stores "WindowState"/"WindowPos", false restores the window from them.
    void saveWindowPosition(bool save);
    void customiseToolbar();
    bool commandAvailable(const QString& key) const;
    // The window moved (not while restoring, in full screen or theater mode).
    void windowMoved();

    // The page's feature-change and window-rectangle requests.
    void featureChange(int kind, bool value);
    void windowSetRect(int left, int top, int width, int height);

    // Checks or unchecks the Toolbars menu's `item`.
    void setItemChecked(const QString& item, bool on);
    // The status bar and its progress bar.
    void setStatusBarShown(bool on);

    // The links bar, a part of its own.
    LinksBar& linksBar() const { return *linksBar_; }

    tw::platform::cToolbar* tbrFullScrn() const { return tbrFullScrn_; }
    cSplitter* splitter() const { return splitter_; }
    bool rebarVisible() const;
    bool statusBarVisible() const;
    // The side panel of the window, when there is one (its header height in pixels).
    void setSidePanel(QWidget* panel, QWidget* view, int headerHeight);
    SidePanelHost& sidePanel() { return sidePanel_; }
    const SidePanelHost& sidePanel() const { return sidePanel_; }
    bool sidePanelVisible() const;
    void setSidePanelVisible(bool on);
    // The mini panel hid itself: its button is released.
    void releaseMiniBrowser();

signals:
    void historyPanelRequested();
    void miniBrowserToggled(bool visible);
    void sidePanelToggled(bool visible);
    // The navigation toolbar's "DizUzar" button, after the panel followed it.
    void sidePanelButtonClicked(bool pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tbrLinks_ChevronClick(int x, int y);
    void tbrLinks_ButtonHover(int index);
    void splitComplete();
    void writeToolbarState();
    bool itemChecked(const QString& item) const;
    double tpp() const;
    int pixels(double twips) const;

    BrowserWindow& window_;
    QMainWindow& w_;
    tw::platform::cMenu* hvn_;
    tw::platform::cMenuBar* tbrMenu_;
    tw::platform::cToolbar* tbrMain_;
    tw::platform::cRebar* cReBar1_;
    QWidget* tbrAddress_;
    QWidget* central_;
    QWidget* picSplit_;
    QProgressBar* prgBar_;
    MenuActions* menuActions_;
    QPixmap logoStrip_;
    QString toolbarState_;
    QPixmap marble_;
    QIcon buttonIcon_;
    LinksBar* linksBar_ = nullptr;
    FullScreenToolbar* fullScreen_ = nullptr;
    tw::platform::cToolbar* tbrFullScrn_ = nullptr;
    tw::platform::cToolbar* tbrLinks_ = nullptr;
    cSplitter* splitter_ = nullptr;
    SidePanelHost sidePanel_;
    // The window modes and the window's place, a part of its own.
    WindowModeSwitch* modeSwitch_;
    // The navigation toolbar's buttons and logo, a part of its own.
    NavigationToolbar* navigation_;
};

}  // namespace tw::browser
