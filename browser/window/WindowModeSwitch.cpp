/*
 * Moves the window between its modes and keeps its normal rectangle in the settings. featureChange
 * and direct calls reach setWindowMode, where modes_ names the target and the window state, the
 * bars and theater_ are brought into line with it. windowMoved stores the position through
 * saveWindowPosition(true); a return to the normal mode reads it back with
 * saveWindowPosition(false). Settings hold twips, the window works in pixels. moving_ is set
 * around the explicit move and resize calls, and frame_ carries the last seen frame margins into a
 * restore.
 */
#include "browser/window/WindowModeSwitch.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cmath>

#include "browser/commands/BrowserWindow.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "browser/toolbars/ToolbarState.h"
#include "browser/window/WindowChrome.h"
#include "browser/window/WindowPlacement.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/screen/Twips.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

// The chrome is the QObject parent and deletes this object with itself; the references are not
// owned and must outlive it.
WindowModeSwitch::WindowModeSwitch(BrowserWindow& window, WindowChrome& chrome,
                                   tw::platform::cToolbar& navigation, tw::platform::cRebar& rebar)
    : QObject(&chrome),
      window_(window),
      w_(window.mainWindow()),
      chrome_(chrome),
      tbrMain_(navigation),
      cReBar1_(rebar) {}

// Serves both axes, just as saving uses one twipsPerPixel factor for both.
int WindowModeSwitch::pixels(double twips) const {
    return tw::platform::Twips::toPixelsX(&w_, twips);
}

// ---- window modes ------------------------------------------------------------------------

int WindowModeSwitch::currentMode() const {
    // Full screen counts as maximised here, so the two bars have to tell those modes apart.
    // isHidden() looks at the toolbar's own state, which stays the same while the window is
    // minimised.
    return WindowModes::currentMode(w_.isMinimized(), w_.isMaximized() || w_.isFullScreen(),
                                    !chrome_.tbrFullScrn()->isHidden(), chrome_.rebarVisible());
}

void WindowModeSwitch::setWindowMode(bool theater, int mode) {
    Module1& m = module1();
    const int current = currentMode();
    const WindowModes::Transition t = modes_.request(theater, mode, current);
    if (t.target < 0) return;
    // Must run before the switch below: the margins can only be measured while the window is still
    // in its normal state.
    rememberFrame();
    if (t.remember) {
        rememberedSide_ = chrome_.sidePanelVisible();
        rememberedStatus_ = chrome_.statusBarVisible();
    }
    switch (t.target) {
        case WindowModes::Normal:
        case WindowModes::Maximised:
            theater_ = false;
            // saveWindowPosition(false) below reads this value back; a stored 1 would maximise the
            // window again instead of restoring its rectangle.
            if (m.libraryObject)
                m.libraryObject->regWrite(m.userKey, QStringLiteral("WindowState"), 0, 4);
            if (t.target == WindowModes::Normal) {
                w_.showNormal();
                saveWindowPosition(false);
            } else {
                w_.showMaximized();
            }
            // Coming from full screen, the bar stays up until here, so a windowMoved call during
            // showNormal() stores nothing.
            chrome_.tbrFullScrn()->hide();
            tbrMain_.setPressed(QStringLiteral("FullScreen"), false);
            cReBar1_.setVisible(cReBar1_.anyBandVisible());
            if (chrome_.sidePanel().hasPanel()) chrome_.setSidePanelVisible(rememberedSide_);
            chrome_.setStatusBarShown(rememberedStatus_);
            cReBar1_.relayout();
            break;
        case WindowModes::FullScreen:
            theater_ = false;
            w_.showFullScreen();
            chrome_.setStatusBarShown(false);
            cReBar1_.hide();
            chrome_.tbrFullScrn()->show();
            chrome_.tbrFullScrn()->raise();
            tbrMain_.setPressed(QStringLiteral("FullScreen"), true);
            break;
        case WindowModes::Theater:
            // Theater hides the full screen toolbar as well, so windowMoved needs this flag to
            // know that it must not save.
            theater_ = true;
            w_.showFullScreen();
            chrome_.setStatusBarShown(false);
            if (chrome_.sidePanel().hasPanel()) chrome_.setSidePanelVisible(false);
            cReBar1_.hide();
            chrome_.tbrFullScrn()->hide();
            break;
        case WindowModes::Minimised:
            w_.showMinimized();
            break;
        default:
            break;
    }
    chrome_.layoutWindow();
}

void WindowModeSwitch::saveWindowPosition(bool save) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib) return;
    const double t = window_.twipsPerPixel();
    if (save) {
        if (w_.isMinimized()) return;
        if (w_.isMaximized() || w_.isFullScreen()) {
            // Only the state is written, so WindowPos keeps the last normal rectangle for the way
            // back.
            lib->regWrite(m.userKey, QStringLiteral("WindowState"), 1, 4);
            return;
        }
        lib->regWrite(m.userKey, QStringLiteral("WindowState"), 0, 4);
        // x() and y() include the frame while width() and height() do not; the restore below
        // relies on the same mix. At 15 twips per pixel, x 100 is stored as 1500.
        const QRect twips(int(std::lround(w_.x() * t)), int(std::lround(w_.y() * t)),
                          int(std::lround(w_.width() * t)), int(std::lround(w_.height() * t)));
        lib->regWrite(m.userKey, QStringLiteral("WindowPos"), WindowPlacement::format(twips));
        return;
    }
    const QScreen* screen = w_.screen() ? w_.screen() : QGuiApplication::primaryScreen();
    const QSize screenPx = screen ? screen->geometry().size() : QSize(1024, 768);
    QList<QPoint> others;
    for (QWidget* other : OpenWindows::all()) {
        if (other != &w_)
            others << QPoint(int(std::lround(other->x() * t)), int(std::lround(other->y() * t)));
    }
    const WindowPlacement::Placement p = WindowPlacement::restore(
        lib->regRead(m.userKey, QStringLiteral("WindowPos")),
        lib->regRead(m.userKey, QStringLiteral("WindowState")),
        QSize(int(std::lround(screenPx.width() * t)), int(std::lround(screenPx.height() * t))),
        QSize(int(std::lround(w_.width() * t)), int(std::lround(w_.height() * t))), others, t);
    if (!w_.isMaximized()) {
        moving_ = true;
        const QPoint framePos(pixels(p.rect.left()), pixels(p.rect.top()));
        const QSize size(pixels(p.rect.width()), pixels(p.rect.height()));
        // Without a frame, move() would put the client area where the frame belongs, so the
        // remembered margins are added by hand: a frame position of (100, 50) with margins 4 and
        // 30 puts the client at (104, 80).
        if (w_.isVisible() && w_.frameGeometry() == w_.geometry() && !frame_.isNull()) {
            w_.setGeometry(QRect(framePos + QPoint(frame_.left(), frame_.top()), size));
        } else {
            w_.move(framePos);
            w_.resize(size);
        }
        moving_ = false;
    }
    // Comes last, so a window about to be maximised already has its centred rectangle as the
    // normal one.
    w_.setWindowState(p.maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

// Equal rectangles mean that no frame is there yet; the older margins are then kept rather than
// overwritten with zeros.
void WindowModeSwitch::rememberFrame() {
    if (!w_.isVisible() || w_.windowState() != Qt::WindowNoState) return;
    const QRect frame = w_.frameGeometry(), client = w_.geometry();
    if (frame != client) {
        frame_ = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                          frame.right() - client.right(), frame.bottom() - client.bottom());
    }
}

void WindowModeSwitch::windowMoved() {
    rememberFrame();
    if (!WindowChrome::restoringSettings && chrome_.tbrFullScrn() &&
        chrome_.tbrFullScrn()->isHidden() && !theater_ && w_.isVisible() && !w_.isMinimized()) {
        saveWindowPosition(true);
    }
    // The flag is shared by all windows. The first call with a visible window only clears it, so
    // saving starts with the next one.
    if (w_.isVisible()) WindowChrome::restoringSettings = false;
}

// ---- page requests -----------------------------------------------------------------------

void WindowModeSwitch::featureChange(int kind, bool value) {
    using tw::platform::cBrowser;
    switch (kind) {
        case cBrowser::featFullScreen:
            setWindowMode(false, value ? WindowModes::FullScreen : WindowModes::Minimised);
            break;
        case cBrowser::featTheaterMode:
            setWindowMode(true, value ? WindowModes::Theater : WindowModes::Minimised);
            break;
        case cBrowser::featMenuBar:
            // Acts only on a real difference, so the menu check mark and the band change together.
            if (chrome_.bandVisible(QStringLiteral("Menubar")) != value) {
                chrome_.setItemChecked(QStringLiteral("MenuBar"), value);
                chrome_.setBandVisible(QStringLiteral("Menubar"), value);
            }
            break;
        case cBrowser::featToolBars:
            for (int band : {int(ToolbarState::Toolbar), int(ToolbarState::Address),
                             int(ToolbarState::Links)}) {
                if (chrome_.bandVisible(ToolbarState::bandKey(band)) != value) {
                    chrome_.setItemChecked(ToolbarState::bandItem(band), value);
                    chrome_.setBandVisible(ToolbarState::bandKey(band), value);
                }
            }
            chrome_.layoutWindow();
            break;
        case cBrowser::featStatusBar:
            chrome_.setStatusBarShown(value);
            chrome_.layoutWindow();
            break;
        case cBrowser::featResizable: {
            Qt::WindowFlags flags = w_.windowFlags();
            flags.setFlag(Qt::WindowMinimizeButtonHint, value);
            flags.setFlag(Qt::WindowMaximizeButtonHint, value);
            // setWindowFlags() hides a visible window, so it has to be shown again; one that was
            // hidden stays hidden.
            const bool shown = w_.isVisible();
            w_.setWindowFlags(flags);
            if (shown) w_.show();
            if (window_.web1()) window_.web1()->setResizable(value);
            break;
        }
        default:
            break;
    }
}

void WindowModeSwitch::windowSetRect(int left, int top, int width, int height) {
    w_.setWindowState(Qt::WindowNoState);
    // The page's offset inside the window is taken off the height and a visible rebar added back:
    // 600 with an offset of 90 and a rebar of 60 gives 570. The lower limit of 1 catches requests
    // smaller than the offset.
    const int distance = window_.web1() ? window_.web1()->mapTo(&w_, QPoint(0, 0)).y() : 0;
    const int rebar = chrome_.rebarVisible() ? cReBar1_.height() : 0;
    moving_ = true;
    w_.move(left, top);
    w_.resize(std::max(1, width), std::max(1, height - distance + rebar));
    moving_ = false;
    chrome_.layoutWindow();
}

}  // namespace tw::browser
