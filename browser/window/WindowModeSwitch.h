#pragma once
// A window's modes (normal, maximised, full screen, theater, minimised) and its place on the
// screen: switching between them, the saved window position and the page's own requests for a
// mode, a feature or a window rectangle. The part owns the mode history, the theater flag, what
// a mode remembers of the side panel and the status bar, and the window manager's frame; the
// chrome lends the bars it shows and hides.
#include <QMargins>
#include <QObject>

#include "browser/window/WindowModes.h"

class QMainWindow;

namespace tw::platform {
class cRebar;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class BrowserWindow;
class WindowChrome;

class WindowModeSwitch : public QObject {
    Q_OBJECT
public:
    WindowModeSwitch(BrowserWindow& window, WindowChrome& chrome,
                     tw::platform::cToolbar& navigation, tw::platform::cRebar& rebar);

    // `mode` -1 toggles (full screen, or theater with `theater`).
    void setWindowMode(bool theater, int mode);
    int currentMode() const;
    bool theater() const { return theater_; }
    // true stores "WindowState"/"WindowPos", false restores the window from them.
    void saveWindowPosition(bool save);
    // The window moved (not while restoring, in full screen or theater mode).
    void windowMoved();
    // Set while the part itself moves or resizes the window.
    bool moving() const { return moving_; }

    // The page's feature-change and window-rectangle requests.
    void featureChange(int kind, bool value);
    void windowSetRect(int left, int top, int width, int height);

private:
    void rememberFrame();
    int pixels(double twips) const;

    BrowserWindow& window_;
    QMainWindow& w_;
    WindowChrome& chrome_;
    tw::platform::cToolbar& tbrMain_;
    tw::platform::cRebar& cReBar1_;
    WindowModes modes_;
    bool theater_ = false;
    bool moving_ = false;
    // The window manager's frame as last seen around the normal window: a window that has just
    // left full screen has none yet, and Qt would take a frame position for the client's.
    QMargins frame_;
    bool rememberedSide_ = false;
    bool rememberedStatus_ = true;
};

}  // namespace tw::browser
