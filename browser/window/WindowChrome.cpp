/*
 * Places the main window's bars, page, side panel and splitter, and keeps the toolbar state string
 * in step with what is shown. The constructor takes over the widgets and makes two helpers; setUp
 * has to run before the first layout, since it makes the full-screen toolbar, the links bar and
 * the splitter. A Toolbars menu command changes a bar, then the string, then the stored setting.
 * Resizes and rebar height changes end in layoutWindow, which lets WindowLayout compute in twips
 * and applies the result in pixels. Window modes and position are passed on to modeSwitch_.
 */
#include "browser/window/WindowChrome.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/links/LinksBar.h"
#include "browser/links/LinksList.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuActions.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/WindowMessages.h"
#include "browser/toolbars/FullScreenToolbar.h"
#include "browser/toolbars/ToolbarState.h"
#include "browser/toolbars/frmToolbarEditor.h"
#include "browser/window/NavigationToolbar.h"
#include "browser/window/WindowLayout.h"
#include "browser/window/WindowModeSwitch.h"
#include "browser/window/cSplitter.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/screen/Twips.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/ComError.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cToolbar;

// While this is true writeToolbarState stores nothing, so bringing the first window up cannot
// overwrite the saved state.
bool WindowChrome::restoringSettings = false;

// The rebar, navigation toolbar, logo and central widget are dereferenced here and must not be
// null; the menu and the menu actions may be. Both helpers receive a chrome that is still being
// built: the links bar, full-screen toolbar and splitter stay null until setUp.
WindowChrome::WindowChrome(BrowserWindow& window, const Parts& parts)
    : QObject(&window.mainWindow()),
      window_(window),
      w_(window.mainWindow()),
      hvn_(parts.menu),
      tbrMenu_(parts.menuBar),
      tbrMain_(parts.navigation),
      cReBar1_(parts.rebar),
      tbrAddress_(parts.addressBand),
      central_(parts.central),
      picSplit_(parts.splitBar),
      prgBar_(parts.progress),
      menuActions_(parts.menuActions),
      logoStrip_(parts.logoStrip),
      toolbarState_(parts.toolbarState),
      sidePanel_(*parts.central),
      modeSwitch_(new WindowModeSwitch(window, *this, *parts.navigation, *parts.rebar)),
      navigation_(new NavigationToolbar(window, *this, *parts.navigation, *parts.logo, parts.menu,
                                        parts.mainMenu)) {
    // These signals are passed straight on, so listeners need to know the chrome only, not the
    // toolbar part behind it.
    connect(navigation_, &NavigationToolbar::historyPanelRequested, this,
            &WindowChrome::historyPanelRequested);
    connect(navigation_, &NavigationToolbar::miniBrowserToggled, this,
            &WindowChrome::miniBrowserToggled);
    connect(navigation_, &NavigationToolbar::sidePanelButtonClicked, this,
            &WindowChrome::sidePanelButtonClicked);
}

WindowChrome::~WindowChrome() = default;

double WindowChrome::tpp() const { return window_.twipsPerPixel(); }
int WindowChrome::pixels(double twips) const { return tw::platform::Twips::toPixelsX(&w_, twips); }

void WindowChrome::setUp() {
    Module1& m = module1();
    // Only the first window resets the shared links list and holds back writing; a later window
    // leaves both as the running program has them.
    if (OpenWindows::countOthers() == 0) {
        restoringSettings = true;
        linksList().defaultLinksFile = m.linksFile;
        linksList().links.clear();
    }
    // The page, the panels and the bars are placed by the layout below, not by Qt layouts.
    if (QLayout* old = central_->layout()) {
        while (QLayoutItem* item = old->takeAt(0)) delete item;
        // takeAt hands each item over, so the loop deletes the items but not the widgets they
        // hold. With the layout gone, nothing but layoutWindow's own geometry calls competes for
        // the central widget's children.
        delete old;
    }
    cReBar1_->setParent(central_);
    picSplit_->setParent(central_);
    // Lifts any fixed width the bar came with; otherwise the resize below could not take effect.
    picSplit_->setMinimumWidth(0);
    picSplit_->setMaximumWidth(QWIDGETSIZE_MAX);

    // The window's layout.
    saveWindowPosition(false);
    splitter_ = new cSplitter(this);
    splitter_->Init(picSplit_, central_);
    picSplit_->hide();
    // 75 twips are 5 pixels at 15 twips per pixel; the lower bound keeps the bar at least one
    // pixel wide at coarser scales.
    picSplit_->resize(std::max(1, pixels(75)), picSplit_->height());
    connect(splitter_, &cSplitter::SplitComplete, this, &WindowChrome::splitComplete);

    // One picture behind every bar.
    marble_ = programPictures().load(QStringLiteral("rid_starmarble"));
    // The bars below all take this picture, so a missing one ends the set-up with an exception
    // before any of them is touched.
    if (marble_.isNull()) {
        throw BrowserError({tw30plus::kErrPictureMissing,
                            QStringLiteral("Couldn't load Background Bitmap."),
                            QStringLiteral("TWBR")});
    }
    QIcon icon;
    // Qt picks the Active picture while the user is on a button, for example with the mouse over
    // it, and the Normal one otherwise.
    icon.addPixmap(programPictures().load(QStringLiteral("rid_starblue")), QIcon::Normal);
    icon.addPixmap(programPictures().load(QStringLiteral("rid_stargold")), QIcon::Active);
    buttonIcon_ = icon;
    cReBar1_->setBackground(marble_);
    tbrMenu_->setBackground(marble_);
    navigation_->setUp(marble_, buttonIcon_);

    // Links bar.
    LinksBar::Window linksWindow;
    // The links bar gets callbacks rather than values: title and scale are asked for at the moment
    // of use, and a window without a page view gives an empty title.
    linksWindow.widget = &w_;
    linksWindow.pageTitle = [this] {
        return window_.web1() ? window_.web1()->LocationName() : QString();
    };
    linksWindow.showStatus = [this](const QString& text) { window_.setStatusPanelText(2, text); };
    linksWindow.twipsPerPixel = [this] { return tpp(); };
    // Has to exist before applyToolbarState, which puts tbrLinks_ into the rebar as its fourth
    // band.
    linksBar_ = new LinksBar(*cReBar1_, window_, std::move(linksWindow), marble_);
    tbrLinks_ = linksBar_->bar();

    // Full-screen toolbar.
    fullScreen_ = new FullScreenToolbar(*central_, *tbrMain_, marble_, buttonIcon_, logoStrip_);
    // applyToolbarState, setBandVisible and layoutWindow all ask this toolbar whether it is
    // hidden, so it is made before any of them runs from here.
    tbrFullScrn_ = fullScreen_->bar();
    connect(fullScreen_, &FullScreenToolbar::normalRequested, this,
            [this] { setWindowMode(false, WindowModes::Maximised); });

    // A rebar of another height moves the top edge of the page, so everything below it is placed
    // again. A minimised window is left alone, as its size says nothing about the layout.
    connect(cReBar1_, &tw::platform::cRebar::HeightChanged, this, [this] {
        if (!w_.isMinimized()) layoutWindow();
    });
    // Installed after the bars are made, because a resize seen by the filter goes directly to
    // layoutWindow.
    w_.installEventFilter(this);
    central_->installEventFilter(this);

    // Without menu actions the window still works; just the menu commands stay unconnected.
    if (MenuActions* actions = menuActions_) {
        connect(actions, &MenuActions::toolbarsCommandRequested, this,
                &WindowChrome::toolbarsCommand);
        connect(actions, &MenuActions::windowModeRequested, this, &WindowChrome::setWindowMode);
        connect(actions, &MenuActions::addToLinksRequested, linksBar_, &LinksBar::addToLinks);
        connect(actions, &MenuActions::bookmarkEditorRequested, this, [this] {
            // An editor that cannot be made is the Edit Bookmarks command's error (no
            // exception crosses a signal).
            try {
                frmBmkEdit::showFor(&window_);
            } catch (const std::exception& e) {
                reportError(QStringLiteral("0020"), RuntimeError::from(e));
            }
        });
    }

    // The bars as the toolbar state says.
    applyToolbarState(toolbarState_);
    // The side-panel button and the links.
    tbrMain_->setPressed(QStringLiteral("DizUzar"), sidePanelVisible());
    linksBar_->buildLinksBar(false);
    // The next build reads the file again.
    linksList().links.clear();
    // Applying the state arranged the rebar alone; this places the page, panel and splitter under
    // it.
    layoutWindow();
}

// ---- toolbar state ---------------------------------------------------------------------

void WindowChrome::applyToolbarState(const QString& given) {
    Module1& m = module1();
    QString state = given;
    // The stored setting is read only when the caller gave no state. If there is no library object
    // either, the empty string goes on to validOrDefault, which supplies the default.
    if (state.isEmpty() && m.libraryObject) {
        state = m.libraryObject->regRead(m.userKey, QStringLiteral("ToolbarState")).toString();
    }
    state = ToolbarState::validOrDefault(state);
    // Kept in memory but not stored here; a caller that wants the change to last calls
    // writeToolbarState afterwards, as customiseToolbar does.
    toolbarState_ = state;
    const ToolbarState::Plan plan = ToolbarState::plan(state);
    // Override cursors stack, so each set needs its restore at the end; an early return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    navigation_->applyPlan(plan);
    setStatusBarShown(plan.statusBar);

    // The position in this array is the band number that bandOrder, bandKey and bandVisible use,
    // so the order must not change: 0 is the menu bar and 3 the links bar.
    QWidget* controls[ToolbarState::kBands] = {tbrMenu_, tbrMain_, tbrAddress_, tbrLinks_};
    // Bands are taken out and added again because their order in the rebar is the order of adding.
    cReBar1_->removeAll();
    for (int band : plan.bandOrder) {
        cReBar1_->addBand(controls[band], ToolbarState::bandKey(band));
    }
    // Visibility is set by key once all bands are back, and the menu's check marks are set from
    // the same values so that the two agree.
    for (int band = 0; band < ToolbarState::kBands; ++band) {
        cReBar1_->setBandVisible(ToolbarState::bandKey(band), plan.bandVisible[band]);
        setItemChecked(ToolbarState::bandItem(band), plan.bandVisible[band]);
    }
    // A rebar without a visible band is hidden as a whole. In full screen and theater mode its
    // visibility is left as it is, so that a changed band does not bring it back.
    if (tbrFullScrn_->isHidden() && !modeSwitch_->theater())
        cReBar1_->setVisible(cReBar1_->anyBandVisible());
    cReBar1_->relayout();
    QApplication::restoreOverrideCursor();
}

void WindowChrome::writeToolbarState() {
    Module1& m = module1();
    if (restoringSettings || !m.libraryObject) return;
    m.libraryObject->regWrite(m.userKey, QStringLiteral("ToolbarState"), toolbarState_);
}

bool WindowChrome::bandVisible(const QString& key) const { return cReBar1_->bandVisible(key); }

// Unknown keys, bands not in the rebar and unchanged values return early, so the state is written
// on a real change only. The page is not placed here; callers such as the Links Toolbar command
// run layoutWindow themselves.
void WindowChrome::setBandVisible(const QString& key, bool visible) {
    const int band = ToolbarState::bandOfKey(key);
    if (band < 0 || cReBar1_->indexOfKey(key) < 0) return;
    if (cReBar1_->bandVisible(key) == visible) return;
    cReBar1_->setBandVisible(key, visible);
    toolbarState_ = ToolbarState::withBandVisible(toolbarState_, band, visible);
    writeToolbarState();
    if (tbrFullScrn_->isHidden() && !modeSwitch_->theater())
        cReBar1_->setVisible(cReBar1_->anyBandVisible());
    cReBar1_->relayout();
}

bool WindowChrome::rebarVisible() const {
    // isHidden tells whether the widget itself was hidden. isVisible would also be false while the
    // window is not yet shown, and setUp would then lay out the page as if there were no bars.
    return !cReBar1_->isHidden() && cReBar1_->anyBandVisible();
}

bool WindowChrome::statusBarVisible() const { return !w_.statusBar()->isHidden(); }

void WindowChrome::setStatusBarShown(bool on) {
    w_.statusBar()->setVisible(on);
    // The progress bar is switched along with the status bar, so one state digit covers both.
    prgBar_->setVisible(on);
}

void WindowChrome::setItemChecked(const QString& item, bool on) {
    tw::platform::cMenu* hvn = hvn_;
    // The menu's keys are the code "06" followed by the item's name, such as "06StatusBar". Index
    // 0 stands for no menu and, like any index below 1, means there is nothing to check.
    const int index = hvn ? hvn->indexOfKey(QStringLiteral("06") + item) : 0;
    if (index > 0) hvn->setChecked(index, on);
}

bool WindowChrome::itemChecked(const QString& item) const {
    tw::platform::cMenu* hvn = hvn_;
    const int index = hvn ? hvn->indexOfKey(QStringLiteral("06") + item) : 0;
    return index > 0 && hvn->checked(index);
}

// Flips the item's check mark first and then makes the window follow it. Customize commands open a
// dialog and have no check mark, so they skip that step.
void WindowChrome::toolbarsCommand(const QString& command, int index) {
    tw::platform::cMenu* hvn = hvn_;
    bool requested = false;
    if (!command.contains(QLatin1String("Customize"))) {
        // A caller may pass 0 or less as the index; the item is then looked up by its name.
        if (index <= 0 && hvn) index = hvn->indexOfKey(QStringLiteral("06") + command);
        // The wanted state is the opposite of the present check mark: a checked item gives false
        // and hides its bar. With no such item in the menu the command means show.
        requested = index > 0 ? !hvn->checked(index) : true;
        if (index > 0) hvn->setChecked(index, requested);
    }
    if (command == QLatin1String("MenuBar")) {
        if (rebarVisible()) {
            setBandVisible(QStringLiteral("Menubar"), requested);
        } else {
            // With no rebar to be seen, the command does not toggle but starts afresh: all four
            // bands are switched off, and then the menu bar alone comes back.
            for (int band = 0; band < ToolbarState::kBands; ++band) {
                setBandVisible(ToolbarState::bandKey(band), false);
            }
            for (const char* item : {"Navigation Toolbar", "Tidewake Logo", "Location Toolbar",
                                     "Links Toolbar", "StatusBar"}) {
                setItemChecked(QString::fromLatin1(item), false);
            }
            // The flip above may just have cleared this mark, so it is set whatever was requested.
            setItemChecked(QStringLiteral("MenuBar"), true);
            setBandVisible(QStringLiteral("Menubar"), true);
            cReBar1_->relayout();
        }
    } else if (command == QLatin1String("Navigation Toolbar")) {
        setBandVisible(QStringLiteral("Toolbar"), requested);
        const int logo = hvn ? hvn->indexOfKey(QStringLiteral("06Tidewake Logo")) : 0;
        if (logo > 0) {
            // The logo belongs to the navigation toolbar, so its item can be used only while that
            // band is visible, though its check mark keeps the logo's own state.
            hvn->setChecked(logo, navigation_->logoShown());
            hvn->setEnabled(logo, bandVisible(QStringLiteral("Toolbar")));
        }
        layoutWindow();
    } else if (command == QLatin1String("Tidewake Logo")) {
        navigation_->setLogoShown(requested);
        // Digit 24 of the state string holds the logo and digit 23 the status bar, 1 for shown and
        // 0 for hidden.
        toolbarState_ = ToolbarState::withDigit(toolbarState_, 24, requested ? 1 : 0);
        writeToolbarState();
    } else if (command == QLatin1String("Location Toolbar")) {
        setBandVisible(QStringLiteral("Address"), requested);
        layoutWindow();
    } else if (command == QLatin1String("Links Toolbar")) {
        setBandVisible(QStringLiteral("Links"), requested);
        layoutWindow();
    } else if (command == QLatin1String("StatusBar")) {
        setStatusBarShown(requested);
        toolbarState_ = ToolbarState::withDigit(toolbarState_, 23, requested ? 1 : 0);
        writeToolbarState();
        layoutWindow();
    } else if (command == QLatin1String("DizUzar") || command == QLatin1String("MiniBrowser")) {
        // The button is put into the wanted state before its click handler runs, so menu and
        // toolbar share one path.
        tbrMain_->setPressed(command, requested);
        navigation_->tbrMain_ButtonClick(command);
    } else if (command == QLatin1String("Customize Toolbar")) {
        // A window with updates switched off does not repaint, which would show while the dialog
        // is open over it.
        w_.setUpdatesEnabled(true);
        customiseToolbar();
    } else if (command == QLatin1String("Customize Links")) {
        w_.setUpdatesEnabled(true);
        linksBar_->customiseLinks();
    }
}

void WindowChrome::customiseToolbar() {
    const QString before = toolbarState_;
    frmToolbarEditor editor(&w_);
    editor.Init(before);
    editor.exec();
    // A cancelled editor, or one closed with the same state, leaves the bars and the stored
    // setting as they were.
    if (editor.result() != QLatin1String("ok")) return;
    const QString state = editor.state();
    if (state == before) return;
    applyToolbarState(state);
    tbrMain_->relayout();
    cReBar1_->relayout();
    // Stores the string as applyToolbarState kept it, that is after validation, not the editor's
    // raw answer.
    writeToolbarState();
}

bool WindowChrome::commandAvailable(const QString& key) const {
    return navigation_->commandAvailable(key);
}

bool WindowChrome::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &w_) {
        // Moves made by the mode switch itself are not reported back to it as moves by the user.
        if (event->type() == QEvent::Move && !modeSwitch_->moving()) windowMoved();
        // Showing the window places it where it was restored to: that is its first move.
        if (event->type() == QEvent::Show) {
            // The zero delay lets the event loop finish showing the window first, so whatever that
            // sets off directly still counts as restoring.
            QTimer::singleShot(0, this, [] { restoringSettings = false; });
        }
        // False lets the window handle the resize as usual; the filter merely takes no part in it.
        if (event->type() == QEvent::Resize && modeSwitch_->moving()) return false;
    }
    if (watched == central_ && event->type() == QEvent::Resize) {
        if (!modeSwitch_->moving()) {
            // No Qt layout stretches the rebar, so its width follows by hand. layoutWindow sets it
            // too but is skipped for a minimised window.
            cReBar1_->resize(central_->width(), cReBar1_->height());
            if (!w_.isMinimized()) layoutWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- layout ------------------------------------------------------------------------------

void WindowChrome::layoutWindow() {
    const double t = tpp();
    QWidget* central = central_;
    // The rebar arranges its bands first, because its height, read just below, decides where the
    // page begins.
    cReBar1_->relayout();
    cReBar1_->setGeometry(0, 0, central->width(), cReBar1_->height());
    if (!tbrFullScrn_->isHidden()) {
        tbrFullScrn_->setGeometry(0, 0, central->width(), tbrFullScrn_->sizeHint().height());
    }
    WindowLayout::Input in;
    in.twipsPerPixelX = in.twipsPerPixelY = t;
    // Pixels become twips by multiplying. At 15 twips per pixel a 1000 by 600 area is 15000 by
    // 9000; with a 60 pixel rebar, a gap of 30 and no side panel the page gets top 930, height
    // 8055 and width 14970, which is 62, 537 and 998 pixels.
    in.innerWidth = central->width() * t;
    in.innerHeight = central->height() * t;
    in.rebarVisible = rebarVisible();
    in.rebarHeight = cReBar1_->height() * t;
    in.fullScreenToolbarVisible = !tbrFullScrn_->isHidden();
    in.fullScreenToolbarHeight = tbrFullScrn_->height() * t;
    // The status bar and its progress bar sit below this area already.
    in.gap = window_.twoPixelsTwips();
    in.sidePanelVisible = sidePanelVisible();
    in.sidePanelWidth = sidePanel_.widthTwips();
    in.sidePanelHeaderHeight = sidePanel_.headerHeight() * t;
    in.splitterWidth = picSplit_->width() * t;
    const WindowLayout::Result r = WindowLayout::compute(in);
    auto px = [&](const QRect& twips) {
        // Converts left, top, width and height one by one. Going through right and bottom would
        // bring in QRect's off-by-one, where right is left plus width minus 1.
        return QRect(pixels(twips.left()), pixels(twips.top()), pixels(twips.width()),
                     pixels(twips.height()));
    };
    if (r.sidePanelPlaced) {
        sidePanel_.place(px(r.sidePanel), r.sideViewPlaced, px(r.sideView));
    } else if (sidePanelVisible()) {
        // No room below the bars: a shown panel takes none rather than lie over them.
        sidePanel_.place(QRect(), false, QRect());
    }
    if (r.splitterShown) {
        picSplit_->setGeometry(px(r.splitter));
        picSplit_->show();
    } else {
        picSplit_->hide();
    }
    // The view can still be missing during start. When no room is left for the page, the view is
    // not hidden but keeps its last place.
    if (r.webPlaced && window_.web1()) {
        window_.web1()->setGeometry(px(r.web));
        if (window_.web1()->isHidden()) window_.web1()->show();
    }
}

// Runs after a drag of the splitter. With an area of 15000 twips, a gap of 30 and a 75 wide bar
// dropped at 12000, the page becomes 11970 wide and the panel starts at 12075 with a width of
// 2895. The bar stays at least 120 twips from either edge.
void WindowChrome::splitComplete() {
    const double t = tpp();
    const int inner = int(std::lround(central_->width() * t));
    const int gap = window_.twoPixelsTwips();
    const WindowLayout::Split s = WindowLayout::splitComplete(
        int(std::lround(picSplit_->x() * t)), int(std::lround(picSplit_->width() * t)), inner, gap);
    picSplit_->move(pixels(s.barLeft), picSplit_->y());
    if (window_.web1()) window_.web1()->resize(pixels(s.webWidth), window_.web1()->height());
    sidePanel_.resizeAfterSplit(pixels(s.panelLeft), pixels(s.panelWidth));
    // layoutWindow takes the panel's width from here, so the dragged size holds at the next
    // layout.
    sidePanel_.setWidthTwips(s.panelWidth);
}

void WindowChrome::releaseMiniBrowser() { navigation_->releaseMiniBrowser(); }

void WindowChrome::setSidePanel(QWidget* panel, QWidget* view, int headerHeight) {
    // The header height is kept in pixels and turned into twips in layoutWindow. Nothing is placed
    // yet; setSidePanelVisible does that.
    sidePanel_.setPanel(panel, view, headerHeight);
}

bool WindowChrome::sidePanelVisible() const { return sidePanel_.visible(); }

void WindowChrome::setSidePanelVisible(bool on) {
    // The host answers with the state it really took, and the button and the signal follow that
    // answer rather than the request.
    const bool shown = sidePanel_.setVisible(on);
    tbrMain_->setPressed(QStringLiteral("DizUzar"), shown);
    // Directly connected listeners run before the layout below, so what they change in the panel
    // is taken into account.
    emit sidePanelToggled(shown);
    layoutWindow();
}

// ---- window modes ------------------------------------------------------------------------

int WindowChrome::currentMode() const { return modeSwitch_->currentMode(); }

void WindowChrome::setWindowMode(bool theater, int mode) {
    // The chrome keeps no mode of its own; it passes changes and questions alike to modeSwitch_,
    // so there is a single record of the current mode.
    modeSwitch_->setWindowMode(theater, mode);
}

bool WindowChrome::theater() const { return modeSwitch_->theater(); }

void WindowChrome::saveWindowPosition(bool save) { modeSwitch_->saveWindowPosition(save); }

// Reached from eventFilter, which has already left out the moves that modeSwitch_ makes.
void WindowChrome::windowMoved() { modeSwitch_->windowMoved(); }

void WindowChrome::featureChange(int kind, bool value) { modeSwitch_->featureChange(kind, value); }

void WindowChrome::windowSetRect(int left, int top, int width, int height) {
    modeSwitch_->windowSetRect(left, top, width, height);
}

}  // namespace tw::browser
