#pragma once
// A window's navigation toolbar: its buttons from the button table as the toolbar state plans
// them, their states, what a press, a drop-down or the chevron does, and the animated logo at
// the bar's right end. The part owns whether the mini panel's button is down; the chrome makes
// it with the bar, the logo and the menus, and lends the window modes and the side panel.
#include <QIcon>
#include <QObject>
#include <QString>

#include "browser/toolbars/ToolbarState.h"

class QLabel;
class QPixmap;

class QMainWindow;

namespace tw::platform {
class cMenu;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class BrowserWindow;
class MainMenu;
class WindowChrome;

class NavigationToolbar : public QObject {
    Q_OBJECT
public:
    NavigationToolbar(BrowserWindow& window, WindowChrome& chrome, tw::platform::cToolbar& bar,
                      QLabel& logo, tw::platform::cMenu* menu, MainMenu* mainMenu);

    // Once, from the chrome's set-up: the bar's background, its buttons' icon and its logo.
    void setUp(const QPixmap& background, const QIcon& buttonIcon);
    // The logo, the text and tooltips and the buttons of a toolbar state.
    void applyPlan(const ToolbarState::Plan& plan);
    bool logoShown() const;
    void setLogoShown(bool on);
    // Whether the button of `key` is enabled (or, for a check button, pressed) now.
    bool commandAvailable(const QString& key) const;
    void tbrMain_ButtonClick(const QString& key);
    // The mini panel hid itself: its button is released.
    void releaseMiniBrowser();

signals:
    void historyPanelRequested();
    void miniBrowserToggled(bool visible);
    // The "DizUzar" button, after the panel followed it.
    void sidePanelButtonClicked(bool pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tbrMain_ButtonDropDown(const QString& key, int x, int y);
    void tbrMain_ChevronClick(int x, int y);
    void placeLogo(int width, int height);
    void positionLogo();

    BrowserWindow& window_;
    QMainWindow& w_;
    WindowChrome& chrome_;
    tw::platform::cToolbar* tbrMain_;
    QLabel* imgAni1_;
    tw::platform::cMenu* hvn_;
    MainMenu* mainMenu_;
    QIcon buttonIcon_;
    bool miniVisible_ = false;
};

}  // namespace tw::browser
