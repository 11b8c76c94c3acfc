/*
 * Builds and runs one browser window, and for the first window also drives the start of the
 * program. The constructor makes the bars, status bar, address band and page-event handler;
 * Form_Load then adds the web view, menus, chrome and side panel, so members such as web1_,
 * menus_, chrome_ and dizUzar_ stay null until their step has run. Much of the rest forwards to
 * these helpers, which reach back through the window to each other. OpenWindows holds the set of
 * live windows, and module1() holds the state they share, including the current browser. On close,
 * the settings are saved while the window is still registered and its views still exist.
 */
#include "browser/app/frmBrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "BuildSettings.h"
#include "browser/app/PageEvents.h"
#include "browser/app/WindowDelivery.h"
#include "browser/bookmarks/BookmarksMenu.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/commands/ControlError.h"
#include "browser/commands/WebViews.h"
#include "browser/dialogs/OpenLocation.h"
#include "browser/dialogs/frmICQ.h"
#include "browser/dialogs/frmOptions.h"
#include "browser/downloads/DownloadManager.h"
#include "browser/links/LinksBar.h"
#include "browser/menus/CommandAllowed.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuActions.h"
#include "browser/menus/WindowMenus.h"
#include "browser/navigation/PageUrl.h"
#include "browser/panels/DizUzar.h"
#include "browser/panels/MiniTide.h"
#include "browser/panels/SidePanelRules.h"
#include "browser/program/EventProbe.h"
#include "browser/program/IconList.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "browser/program/PermissionSettings.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/SettingsLoader.h"
#include "browser/program/SettingsSaver.h"
#include "browser/program/SettingsValue.h"
#include "browser/program/WindowCaption.h"
#include "browser/toolbars/ToolbarState.h"
#include "browser/window/AddressBand.h"
#include "browser/window/HistoryGroups.h"
#include "browser/window/PageCommands.h"
#include "browser/window/StatusBar.h"
#include "browser/window/StripFrame.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/screen/Twips.h"
#include "platform/text/VersionText.h"
#include "platform/webview/EngineCommands.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cBrowser;
using tw::platform::Dialogs;

namespace {
// Incremented by 4 before use, so the first window gets 0x10004 and the next 0x10008. No window
// gets the starting value itself.
quintptr nextHandle = 0x10000;

}  // namespace

// The window registers itself before its chrome is built, so countOtherWindows already includes it
// during Form_Load and gives 0 for the first window.
frmBrowser::frmBrowser(QWidget* parent) : QMainWindow(parent), handle_(nextHandle += 4) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmBrowser"));
    OpenWindows::add(this, handle_);
    buildChrome();
}

// openLocation_ has no parent widget, so it must be deleted here; it is still null if the load
// ended before connectDialogs. The window leaves OpenWindows before loadedWindows is read, so
// currentBrowser can't fall back to the object being destroyed. It falls back to the last window
// in the list, or to null when none is left.
frmBrowser::~frmBrowser() {
    delete openLocation_;
    OpenWindows::remove(this);
    if (module1().currentBrowser == this) {
        const QList<frmBrowser*> open = loadedWindows();
        module1().currentBrowser = open.isEmpty() ? nullptr : open.back();
    }
}

QList<frmBrowser*> frmBrowser::loadedWindows() {
    // Every window OpenWindows lists is one of these.
    QList<frmBrowser*> out;
    // The cast is unchecked: registering a widget of another type with OpenWindows would make this
    // undefined behaviour.
    for (QWidget* w : OpenWindows::all()) out.append(static_cast<frmBrowser*>(w));
    return out;
}

int frmBrowser::countOtherWindows() { return OpenWindows::countOthers(); }

double frmBrowser::twipsPerPixel() const { return tw::platform::Twips::perPixelX(this); }

QString frmBrowser::statusPanelText(int panel) const { return statusBar_->panelText(panel); }

QString frmBrowser::indicatorText() const { return statusBar_->indicatorText(); }

MainMenu* frmBrowser::mainMenu() const { return menus_ ? menus_->mainMenu() : nullptr; }

BookmarksMenu* frmBrowser::bookmarksMenu() const {
    return menus_ ? menus_->bookmarksMenu() : nullptr;
}

MenuActions* frmBrowser::menuActions() const { return menus_ ? menus_->actions() : nullptr; }

// PageCommands takes a reference to the menu actions, so WindowMenus must exist first. Until this
// runs, the menu accessors return null and runEngineCommand does nothing.
void frmBrowser::buildMenus() {
    menus_ = new WindowMenus(*this, hvn_, tbrMenu_);
    pageCommands_ = std::make_unique<PageCommands>(*this, *addressBand_, *menus_->actions());
}

void frmBrowser::setStatusPanelText(int panel, const QString& text) {
    statusBar_->setPanelText(panel, text);
}

qint32 frmBrowser::webInfoWidthTwips() const {
    return chrome_ ? chrome_->sidePanel().widthTwips() : 0;
}

bool frmBrowser::sidePanelVisible() const { return chrome_ && chrome_->sidePanelVisible(); }

// The answer comes from the chrome's state for the MiniBrowser command, not from miniTide_, and is
// false until the chrome exists.
bool frmBrowser::miniBrowserVisible() const {
    return chrome_ && chrome_->commandAvailable(QStringLiteral("MiniBrowser"));
}

// The flag is raised before Navigate, so it is already set when the request for the new window
// comes. web1_ is used unchecked, so prepareWebView must have run.
void frmBrowser::openBlankWindow() {
    userNewWindow = true;
    web1_->Navigate(module1().blankPage, tw::platform::cBrowser::navOpenInNewWindow);
}

// isHidden reports the label's own state, unlike isVisible, which also depends on its parents. A
// logo inside a window that is itself hidden can therefore still count as visible.
bool frmBrowser::logoVisible() const { return imgAni1_ && !imgAni1_->isHidden(); }

// The order follows the references handed over: the history groups need the menu and toolbar from
// buildBars, the address band needs the rebar and status bar, and the page events need the status
// bar and address band.
void frmBrowser::buildChrome() {
    buildBars();
    HistoryGroups::Window history;
    // web1_ is still null at this point. The lambda reads the member when it is called, so it
    // finds the view that prepareWebView makes later.
    history.view = [this] { return web1_; };
    // The width is in twips: at 15 twips per pixel, 2400 allows a caption of 160 pixels.
    history.shortenCaption = [this](const QString& caption) {
        bool shortened = false;
        return shortenCaption(caption, shortened, 2400, true);
    };
    // This goes through pageEvents_, which is created a few lines below, so it must not be called
    // before buildChrome is done.
    history.takeFailedAddress = [this] { return takeLastFailedUrl(); };
    historyGroups_ = new HistoryGroups(*this, *hvn_, *tbrMain_, *this, std::move(history));
    // The status bar first: the address band shows its words there.
    statusBar_ = new StatusBar(*this, [this] { return web1_; });
    addressBand_ = new AddressBand(*this, *cReBar1_, *this, *statusBar_);
    connect(addressBand_, &AddressBand::browseRequested, this, &frmBrowser::openLocationRequested);
    pageEvents_ = new PageEvents(*this, *statusBar_, *addressBand_);
    buildPageArea();
    buildTimers();
    resize(900, 680);
}

void frmBrowser::buildBars() {
    // Filled when the window sets up its chrome, once the library is there.
    hvn_ = new tw::platform::cMenu(this);
    cReBar1_ = new tw::platform::cRebar(this);
    tbrMenu_ = new tw::platform::cMenuBar(cReBar1_);
    tbrMenu_->setMenuObject(hvn_);

    tbrMain_ = new tw::platform::cToolbar(cReBar1_);
    imgAni1_ = new QLabel(tbrMain_);
    imgAni1_->setObjectName(QStringLiteral("imgAni1"));
}

// The row under the rebar holds just a stretch and takes the remaining height. The splitter bar is
// a child of central_ but not part of this layout; WindowChrome receives both as parts.
void frmBrowser::buildPageArea() {
    central_ = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central_);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(cReBar1_);
    auto* pageRow = new QHBoxLayout();
    pageRow->setContentsMargins(0, 0, 0, 0);
    picSplit_ = new QWidget(central_);
    picSplit_->setObjectName(QStringLiteral("picSplit"));
    picSplit_->setCursor(Qt::SplitHCursor);
    pageRow->addStretch(0);
    centralLayout->addLayout(pageRow, 1);
    setCentralWidget(central_);
}

// The timer is only connected here. Form_Load gives it its interval, goingTo starts it and atRest
// stops it.
void frmBrowser::buildTimers() {
    tmrLogo_ = new QTimer(this);
    connect(tmrLogo_, &QTimer::timeout, this, &frmBrowser::animateLogo);
}

// Each table row names a picture, the message for its failure and the member that receives it. The
// first picture that fails to load throws, so later rows are not tried and the status bar gets no
// busy strip. Form_Load turns the exception into a fatal message and returns false.
void frmBrowser::loadActivityBitmaps() {
    struct Bitmap {
        const char* resource;
        const char* failure;
        QPixmap* target;
    };
    const Bitmap bitmaps[] = {
        {"rid_download", "Couldn't load Download Bitmap.", &downloadStrip_},
        {"rid_normal", "Couldn't load Tidewake logo.", &logoStrip_},
        {"rid_busy", "Couldn't load Status bitmap.", &busyStrip_},
    };
    for (const Bitmap& b : bitmaps) {
        *b.target = programPictures().load(QString::fromLatin1(b.resource));
        if (b.target->isNull()) {
            throw BrowserError({tw30plus::kErrPictureMissing, QString::fromLatin1(b.failure),
                                QStringLiteral("TWBR")});
        }
    }
    statusBar_->setBusyStrip(busyStrip_);
}

// Runs in three stages: pictures and program start, then the web view and its first navigation,
// then menus, toolbars and side panel. A false return can come from the command line, the program
// start or a reported error, and main then ends the process. The constructor must have registered
// the window, because the tests for the first window rely on that count.
bool frmBrowser::Form_Load() {
    Module1& m = module1();
    prepareWindow();
    try {
        loadActivityBitmaps();
        // The process's command line is the first window's: a later window (a pop-up, File ->
        // New Window) would otherwise open the profile manager again, where Cancel ends the
        // whole process, or load the command line's address before its own.
        const bool first = countOtherWindows() == 0;
        // An address given through setStartAddress wins over the command line's. The toolbar state
        // is replaced only when the command line carries one.
        if (first) {
            const CommandLineResult commandLine = ProgramStart::readCommandLine();
            if (commandLine.endProcess) return false;
            if (startAddress_.isEmpty()) startAddress_ = commandLine.startUrl;
            if (commandLine.toolbarState) startToolbarState_ = *commandLine.toolbarState;
        }
        statusBar_->progress()->show();
        if (first && !programStart_.start(handle_)) return false;
    } catch (const BrowserError& e) {
        ProgramStart::reportFatal(e.error());
        return false;
    } catch (const tw30plus::ComError& e) {
        ProgramStart::reportFatalLibraryError(RuntimeError::from(e));
        return false;
    }
    placeSplitterBar();
    // At 200 ms a frame, the 49 frames of the logo take 9.8 seconds to go round.
    tmrLogo_->setInterval(200);
    // Its question, when it asks one, comes before any page event can.
    if (m.startupPending) finishProgramStart();
    // The engine first: the page's renderer and its first request get going while the
    // chrome is built. No page event arrives before this load returns.
    prepareWebView();
    // isLoading turns false here, before the menus and chrome exist. Code that runs between this
    // point and buildToolbars must accept a null menus_ and chrome_.
    loading_ = false;
    navigateToStartPage();
    recordStep("engine-started");
    // Must come before buildToolbars, which passes the main menu and the menu actions on to the
    // chrome and would otherwise hand over null.
    buildMenus();
    try {
        buildToolbars();
    } catch (const BrowserError& e) {
        // A picture the chrome cannot do without: said, and the window is not made.
        ProgramStart::reportFatal(e.error());
        return false;
    }
    // Undone by the unsubscribe in Form_QueryUnload.
    WindowDelivery::subscribe(this);
    // Needs the chrome, and runs before the side panel is set up so that the panel starts with its
    // stored width.
    readSidePanelWidth();
    setUpSidePanel();
    connectDialogs();
    applyFontSize();
    // The first run of the online state in the process: the side panel's view gets the
    // online default page while a connection exists.
    if (countOtherWindows() == 0) dizUzar_->showConnectedPage();
    statusBar_->showOnlineState();
    programStart_.closeSplash();
    recordStep("chrome-built");
    // prepareWindow hid the window, and it is shown again here only if it is the first. For a
    // later window this function makes no show call.
    if (countOtherWindows() == 0) {
        show();
        recordEvent(QStringLiteral("window-shown"));
    }
    return true;
}

// Makes this the current browser at once, without waiting for the window to be activated. If the
// load fails and the window is deleted, the destructor moves currentBrowser on.
void frmBrowser::prepareWindow() {
    Module1& m = module1();
    loading_ = true;
    hide();
    m.currentBrowser = this;
    setWindowTitle(kAppCaption);
    setWindowIcon(QIcon(programPictures().path(QStringLiteral("icon"))));
    cboAddress()->setEditText(QString());
    // At 15 twips per pixel this is 30.
    twoPixelsTwips_ = qRound(2 * twipsPerPixel());
    m.appVersion = tw::platform::versionText(tw::build::appVersionMajor, tw::build::appVersionMinor,
                                             tw::build::appVersionRevision);
}

void frmBrowser::placeSplitterBar() {
    // The splitter bar stays hidden until the side panel shows.
    picSplit_->hide();
    // 75 twips are 5 pixels at 15 twips per pixel. The lower limit of 1 keeps the bar from
    // rounding down to no width on a coarse scale.
    picSplit_->setFixedWidth(std::max(1, qRound(75 / twipsPerPixel())));
}

void frmBrowser::readSidePanelWidth() {
    // Kept for the next start.
    Module1& m = module1();
    // The value is empty when the stored setting does not give an integer; startWidth then has
    // just the inner width to go by.
    const std::optional<qint32> width =
        integerValue(m.libraryObject->regRead(m.userKey, QStringLiteral("DizUzar Last Width")));
    // Converted from pixels so that both widths passed to startWidth are in twips: 800 pixels at
    // 15 twips each become 12000.
    const qint32 inner = qint32(qRound(central_->width() * twipsPerPixel()));
    chrome_->sidePanel().setWidthTwips(SidePanelRules::startWidth(width, inner));
}

// atRest cuts its picture from logoStrip_, so the bitmaps must be loaded before this is called.
void frmBrowser::finishProgramStart() {
    ProgramStart::finish();
    atRest();
}

// The window's own start address comes first. Without one, the first window opens the start page,
// while a later window navigates nowhere and is left to whoever opened it.
void frmBrowser::navigateToStartPage() {
    Module1& m = module1();
    if (!startAddress_.isEmpty()) {
        web1_->Navigate(startAddress_);
    } else if (countOtherWindows() == 0) {
        // The blank page is shown as about:blank rather than by its internal address, though the
        // navigation below still uses the real one.
        cboAddress()->setEditText(m.startPage == m.blankPage ? QStringLiteral("about:blank")
                                                             : m.startPage);
        web1_->Navigate(m.startPage);
    }
}

// Collects what earlier steps made, so the bitmaps, the menus and the constructor's bars must be
// ready. An exception for a missing picture passes through to Form_Load.
void frmBrowser::buildToolbars() {
    WindowChrome::Parts parts;
    parts.menu = hvn_;
    parts.menuBar = tbrMenu_;
    parts.navigation = tbrMain_;
    parts.rebar = cReBar1_;
    parts.addressBand = addressBand_->band();
    parts.logo = imgAni1_;
    parts.central = central_;
    parts.splitBar = picSplit_;
    parts.progress = statusBar_->progress();
    parts.mainMenu = mainMenu();
    parts.menuActions = menuActions();
    parts.logoStrip = logoStrip_;
    parts.toolbarState = startToolbarState_;
    // chrome_ is assigned before setUp runs, so anything that asks the window for its chrome
    // during setUp finds it.
    chrome_ = new WindowChrome(*this, parts);
    chrome_->setUp();
}

void frmBrowser::reloadLinksBar() {
    if (chrome_) chrome_->linksBar().reloadLinksBar();
}

// Makes the view and gives it its user agent, host information and download settings before
// navigateToStartPage, so they apply from the first request on.
void frmBrowser::prepareWebView() {
    Module1& m = module1();
    web1_ = newWebView(central_);
    web1_->setObjectName(QStringLiteral("web1"));
    // Placed by the window's layout.
    web1_->lower();
    // During Form_Load the chrome does not exist yet, so no layout happens here.
    if (chrome_) chrome_->layoutWindow();
    web1_->setSilent(false);
    web1_->setUserAgent(getUserAgent());
    web1_->setHostInfo(m.hostInfo);
    web1_->setDownloadCtrl(m.downloadCtrl);
    // Connected before the first Navigate, so the first page's events are not missed.
    pageEvents_->connectView(*web1_);
    PermissionSettings::install();
    DownloadManager::instance().start();
    statusBar_->followDownloads();
}

// Each step needs the one before: the side panel takes the chrome, and the mini panel takes both.
// History requests from the menu and from the chrome meet in showHistory.
void frmBrowser::setUpSidePanel() {
    dizUzar_ = new DizUzar(*this, *chrome_);
    dizUzar_->setUp();
    connect(menuActions(), &MenuActions::historyPanelRequested, this, &frmBrowser::showHistory);
    connect(chrome_, &WindowChrome::historyPanelRequested, this, &frmBrowser::showHistory);
    connect(chrome_, &WindowChrome::sidePanelButtonClicked, dizUzar_, &DizUzar::toolbarButton);
    miniTide_ = new MiniTide(*this, *chrome_, *dizUzar_);
    miniTide_->setUp();
}

void frmBrowser::connectDialogs() {
    connect(menuActions(), &MenuActions::optionsRequested, this, [this] {
        // The dialog lives on the stack for as long as exec runs, so each request starts with a
        // fresh one.
        frmOptions options(*this);
        options.exec();
    });
    // Made once and reused for each request. It has no parent, so the destructor deletes it.
    openLocation_ = new OpenLocation();
    // The signal comes from the address band, through the connection in buildChrome, and from
    // openLocation. An empty result from the dialog leaves the page as it is.
    connect(this, &frmBrowser::openLocationRequested, this, [this] {
        const QString address = openLocation_->run(this);
        if (!address.isEmpty()) navigate(address);
    });
    connect(this, &frmBrowser::messageWindowRequested, this, [this] {
        // Each request makes another window and no pointer to it is kept, which is why
        // Form_QueryUnload looks for them among the top-level widgets.
        auto* icq = new frmICQ(this);
        icq->show();
    });
}

void frmBrowser::applyFontSize() { menuActions()->applySavedFontSize(); }

// The counterpart of atRest. Calling it again while the logo runs restarts the current 200 ms wait
// but leaves logoFrame_ alone, so the animation goes on from the same frame.
void frmBrowser::goingTo() {
    statusBar_->goingTo();
    tmrLogo_->start();
    setWindowIcon(IconList::picture(IconList::Navigating));
    addressBand_->setAddressLabel(QStringLiteral("Going To:"));
}

// Stops the timer before going back to frame 0, so the logo rests on its first picture and the
// next goingTo starts from there.
void frmBrowser::atRest() {
    tmrLogo_->stop();
    logoFrame_ = 0;
    statusBar_->atRest();
    imgAni1_->setPixmap(stripFrame(logoStrip_, 49, 0));
    setWindowIcon(IconList::picture(IconList::AtRest));
    addressBand_->setAddressLabel(QStringLiteral("Location:"));
}

void frmBrowser::runBusyAnimation(bool on) { statusBar_->runBusyAnimation(on); }

void frmBrowser::animateLogo() {
    // Wraps within 0 to 48: after frame 48, 49 % 49 gives 0 again. The first tick after atRest
    // shows frame 1.
    logoFrame_ = (logoFrame_ + 1) % 49;
    imgAni1_->setPixmap(stripFrame(logoStrip_, 49, logoFrame_));
}

// Qt sends the same event type for gaining and losing activation, so isActiveWindow tells the two
// apart. The base class gets the event in either case.
void frmBrowser::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Form_Activate();
        } else {
            Form_Deactivate();
        }
    }
    QMainWindow::changeEvent(event);
}

void frmBrowser::Form_Activate() {
    hvn_->setActive(true);
    module1().currentBrowser = this;
}

// currentBrowser is left as it is, so the window last active stays current while another kind of
// window or another program has the focus.
void frmBrowser::Form_Deactivate() { hvn_->setActive(false); }

void frmBrowser::closeEvent(QCloseEvent* event) {
    // The close is never refused.
    event->accept();
    // A second close of the same window stops here, so settings are saved and the event recorded
    // once.
    if (unloaded_) return;
    unloaded_ = true;
    // Runs before the window leaves OpenWindows: its tests for the last window expect a count of 0
    // others while this one is still listed. Removing it first would upset that count.
    Form_QueryUnload();
    OpenWindows::remove(this);
    recordEvent(QStringLiteral("closed"));
}

// Saves what the next start needs and detaches the window from the shared lists. It must run while
// web1_ and chrome_ still exist, since the address, panel width and toolbar state are read from
// them.
void frmBrowser::Form_QueryUnload() {
    Module1& m = module1();
    // The editor and the message window have no browser left to work for, and would keep
    // the process running without one.
    if (countOtherWindows() == 0) {
        if (frmBmkEdit* editor = frmBmkEdit::instance()) editor->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* icq = qobject_cast<frmICQ*>(top)) icq->close();
        }
    }
    // The settings are written through the library object; without one, this and the steps below
    // are skipped.
    if (!m.libraryObject) return;
    // The next start shows or hides the panel as this window has it now.
    m.webInfoVisible = chrome_ && chrome_->sidePanelVisible();
    // The last window of the only copy keeps its bars and place for the next start.
    const QString toolbarState = chrome_ ? chrome_->toolbarState() : startToolbarState_;
    // A state that is not exactly 24 characters long is not written, so the stored one survives.
    // The window position is saved under the same condition.
    if (countOtherWindows() == 0 && !m.otherCopyRunning() && toolbarState.size() == 24) {
        m.libraryObject->regWrite(m.userKey, QStringLiteral("ToolbarState"), toolbarState);
        if (chrome_) chrome_->saveWindowPosition(true);
    }
    WindowDelivery::unsubscribe(this);
    if (!m.exiting) m.windowList.unregisterWindow(handle_);
    saveSettings(currentAddress(), webInfoWidthTwips(), true);
}

// ---- address band -------------------------------------------------------------------

QString frmBrowser::addressLabel() const { return addressBand_->addressLabel(); }

QComboBox* frmBrowser::cboAddress() const { return addressBand_->cboAddress(); }

QComboBox* frmBrowser::cboMode() const { return addressBand_->cboMode(); }

void frmBrowser::cboAddress_KeyPress(int keyAscii) { addressBand_->cboAddress_KeyPress(keyAscii); }

void frmBrowser::tbrAddress_ButtonClick(const QString& key) {
    addressBand_->tbrAddress_ButtonClick(key);
}

void frmBrowser::cboAddress_Click() { addressBand_->cboAddress_Click(); }

// Feeds two lists. The recent pages take the address without its fragment, so page.htm#part is
// listed as page.htm, while the address band receives the full trimmed address. Before the menus
// are built the page is still added to recentPages_, and the next rebuild includes it.
void frmBrowser::addRecentAddress(const QString& rawAddress, const QString& rawTitle) {
    Module1& m = module1();
    const QString address = rawAddress.trimmed();
    const QString title = rawTitle.trimmed();
    // An error page's own "#" carries the failed address, the page to list.
    QString page = isLibraryErrorPage(address) ? address : address.section('#', 0, 0);
    isValidPageUrl(page, 1, m.blankPage);
    recentPages_.add(page, title);
    if (MainMenu* menu = mainMenu()) {
        menu->rebuildRecentPages(recentPages_, [this](const QString& caption) {
            bool shortened = false;
            return shortenCaption(caption, shortened, 2400, true);
        });
    }
    // web1_ is tested before Busy is called on it, so a missing view counts as not ready.
    addressBand_->addRecentAddress(address,
                                   !pageEvents_->openingNewWindow() && web1_ && !web1_->Busy(),
                                   countOtherWindows() == 0);
}

QString frmBrowser::shortenCaption(const QString& text, bool& shortened, int maxWidth,
                                   bool middle) const {
    // The qualified name is needed: inside the class, the plain name would find this member and
    // hide the free function.
    return tw::browser::shortenCaption(*this, text, shortened, maxWidth, middle);
}

// ---- back and forward -------------------------------------------------------------

void frmBrowser::updateBackForward(const QString& address, const QString& title) {
    historyGroups_->updateBackForward(address, title);
}

void frmBrowser::toolbarDropdown(const QString& button, const QString& itemAddress,
                                 const QString& itemCaption) {
    historyGroups_->toolbarDropdown(button, itemAddress, itemCaption);
}

const BackForwardList& frmBrowser::backForward() const { return historyGroups_->backForward(); }

const QString& frmBrowser::lastFailedUrl() const { return pageEvents_->lastFailedUrl(); }

QString frmBrowser::takeLastFailedUrl() { return pageEvents_->takeLastFailedUrl(); }

// Before buildMenus has run, result keeps the value the caller gave it, so callers must set it
// beforehand.
void frmBrowser::runEngineCommand(int command, const QVariant& option, bool execute, bool& result) {
    if (pageCommands_) pageCommands_->run(command, option, execute, result);
}

// ---- internal command target ---------------------------------------------------------

void frmBrowser::navigate(const QString& address) {
    if (!web1_) return;
    // The product's web mail, as menus and links name it.
    if (address == QLatin1String("TWFreemail")) {
        // The relative path replaces whatever follows the last slash of the main site's path: /a/b
        // becomes /a/freemail/, while /a/b/ becomes /a/b/freemail/.
        web1_->Navigate(
            QUrl(module1().mainSiteUrl).resolved(QUrl(QStringLiteral("freemail/"))).toString());
        return;
    }
    web1_->Navigate(address);
}

QString frmBrowser::currentAddress() const { return web1_ ? web1_->LocationUrl() : QString(); }

// Replaces whatever was typed in the box with the address of the page the view is on.
void frmBrowser::restoreAddressBox() { cboAddress()->setEditText(shownAddress(currentAddress())); }

// Goes through the toolbar button, so it follows the same path as a click and does nothing while
// Back is disabled.
void frmBrowser::pressBack() {
    if (tbrMain_->enabled(QStringLiteral("Back"))) tbrMain_->press(QStringLiteral("Back"));
}

void frmBrowser::refresh(int level) {
    if (web1_) web1_->Refresh(level);
}

// Hiding and showing the view makes it paint again without loading the page anew.
void frmBrowser::redraw() {
    web1_->hide();
    web1_->show();
}

void frmBrowser::showInSidePanel(const QString& address, const QString& title, const QString& label,
                                 const QString& style) {
    // showPage takes its arguments in another order than this method: title and label come before
    // the address.
    if (dizUzar_) dizUzar_->showPage(title, label, address, style);
}

void frmBrowser::hideSidePanel() {
    // The panel is hidden by the final false; the empty strings just fill the other places.
    if (dizUzar_) dizUzar_->showPage(QString(), QString(), QString(), QString(), false);
}

void frmBrowser::activateSideView(int view) {
    if (dizUzar_) dizUzar_->activateMode(view);
}

// The main view comes first. Views not made yet are left out, so during the early part of
// Form_Load the list holds at most the main one.
QList<cBrowser*> frmBrowser::webViews() const {
    QList<cBrowser*> views;
    if (web1_) views << web1_;
    if (dizUzar_) views << dizUzar_->view();
    if (miniTide_ && miniTide_->view()) views << miniTide_->view();
    return views;
}

void frmBrowser::showHistory() {
    if (dizUzar_) dizUzar_->showHistory();
}

void frmBrowser::historyChanged() {
    if (!dizUzar_ || !dizUzar_->showsHistory()) return;
    // An index above 0 means the menu has the item. Firing its click reloads the history as if the
    // user had chosen it; without the item, showHistory is called directly.
    const int item = hvn_ ? hvn_->indexOfKey(QStringLiteral("04History")) : 0;
    if (item > 0) {
        hvn_->fireClick(item);
    } else {
        showHistory();
    }
}

void frmBrowser::addCurrentPageToBookmarks(bool prompt) {
    // With prompt false the question is skipped. With it true, any answer but Yes leaves the
    // bookmarks unchanged.
    if (prompt && Dialogs::instance().messageBox(
                      QStringLiteral("Add the current page to Tidewake bookmarks?"),
                      tw::platform::vbYesNo | tw::platform::vbQuestion,
                      QStringLiteral("Tidewake III")) != tw::platform::vbYes) {
        return;
    }
    addToBookmarks(QString(), QString());
}

void frmBrowser::addToBookmarks(const QString& url, const QString& title) {
    // Before the menus are built there is no bookmarks menu, and the request is dropped without a
    // message.
    if (BookmarksMenu* menu = bookmarksMenu()) menu->addPage(url, title);
}

void frmBrowser::showStatusNote(const QString& text) { statusBar_->showNote(text); }

// The window is created by the handler set up in connectDialogs, so the signal has no effect from
// this class before that step.
void frmBrowser::openMessageWindow() { emit messageWindowRequested(); }

}  // namespace tw::browser
