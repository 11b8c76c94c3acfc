#include "browser/core/frmBrowser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>

#include "BuildSettings.h"
#include "browser/chrome/ToolbarState.h"
#include "browser/core/EventProbe.h"
#include "browser/core/LibraryInit.h"
#include "browser/core/Module1.h"
#include "browser/core/PathUtil.h"
#include "browser/core/RuntimeError.h"
#include "browser/core/SettingsLoader.h"
#include "browser/core/SettingsSaver.h"
#include "browser/core/SettingsValue.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/WebProfiles.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

// The program's pictures live in a static library; make sure they are registered.
static void initBrowserResources() { Q_INIT_RESOURCE(tidewake); }

namespace tw::browser {

using tw::platform::cBrowser;
using tw::platform::Dialogs;

namespace {
// Holds every window from its constructor until its close or destruction, in order of creation. It
// differs from module1().windowList, which gains a window after a successful load.
QList<frmBrowser*>& windows() {
    static QList<frmBrowser*> list;
    return list;
}
// The constructor adds 4 before use, so the first window gets 0x10004 and none gets 0, which the
// window list reserves.
quintptr nextHandle = 0x10000;

const QString kAppCaption = QStringLiteral("Tidewake Browser");
const QString kErrorTitle = QStringLiteral("Tidewake III - Error");

// An error the window load does not catch ends the program with this report.
void reportFatal(const RuntimeError& error) {
    const QString hex = QString::number(static_cast<quint32>(error.number), 16);
    Dialogs::instance().messageBox(QStringLiteral("Run-time error '%1 (%2)':").arg(error.number).arg(hex) +
                                       module1().lineBreak + module1().lineBreak + error.description,
                                   tw::platform::vbCritical, kErrorTitle);
}

// Cuts one picture out of a strip of equally wide frames laid side by side. A strip 980 pixels
// wide with 49 frames has frames of 20 pixels, so index 3 starts at x = 60 and index 50 wraps to
// frame 1. A null strip gives a null picture.
QPixmap frame(const QPixmap& strip, int frames, int index) {
    if (strip.isNull() || frames <= 0) return QPixmap();
    const int width = strip.width() / frames;
    return strip.copy((index % frames) * width, 0, width, strip.height());
}

QString profileNameOf(const QString& userKey) { return userKey.section('\\', -1); }
}  // namespace

// Each new window joins windows() here, before Form_Load, so the first one finds no other window
// and starts the program, while later ones skip that step.
frmBrowser::frmBrowser(QWidget* parent) : QMainWindow(parent), handle_(nextHandle += 4) {
    // Closing destroys the window, so nobody should delete it after a close or keep a bare pointer
    // to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmBrowser"));
    // Must come before any picture is asked for, because a static library's resources are not
    // registered on their own.
    initBrowserResources();
    windows().append(this);
    buildChrome();
}

frmBrowser::~frmBrowser() {
    windows().removeAll(this);
    if (module1().currentBrowser == this) module1().currentBrowser = windows().isEmpty() ? nullptr : windows().back();
}

const QList<frmBrowser*>& frmBrowser::loadedWindows() { return windows(); }

// Subtracts the calling window, which must therefore still be in windows(). The result does not go
// below 0 when the list is empty.
int frmBrowser::countOtherWindows() { return std::max<int>(0, int(windows().size()) - 1); }

frmBrowser* frmBrowser::fromHandle(quintptr handle) {
    for (frmBrowser* w : windows()) {
        if (w->hWnd() == handle) return w;
    }
    return nullptr;
}

void frmBrowser::closeOtherWindows(frmBrowser* window) {
    Module1& m = module1();
    // While this flag is set, closing windows leave module1().windowList alone.
    m.exiting = true;
    // Works on a copy of the handles and looks each one up again, so a window that disappeared
    // during an earlier close is skipped. Element 0 is the placeholder.
    const QList<quintptr> handles = m.windowList.handles();
    for (quintptr h : handles) {
        if (h == 0 || (window && h == window->hWnd())) continue;
        if (frmBrowser* other = fromHandle(h)) other->close();
    }
}

double frmBrowser::twipsPerPixel() const {
    const QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // An inch has 1440 twips: 96 dots per inch give 15 twips per pixel, 144 give 10. With no
    // screen or a useless reading, 96 is assumed so that callers never divide by 0.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

QString frmBrowser::currentAddress() const { return web1_ ? web1_->LocationUrl() : QString(); }

// Panels are numbered from 1 for callers and from 0 in panels_. A number out of range gives an
// empty text.
QString frmBrowser::statusPanelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

QString frmBrowser::indicatorText() const { return indicator_->text(); }

void frmBrowser::buildChrome() {
    hvn_ = new tw::platform::cMenu(this);
    const int file = hvn_->addItem(QStringLiteral("&File"), QString(), 0, 0, -1, false, true, QStringLiteral("MNFile"));
    const int close = hvn_->addItem(QStringLiteral("&Close\tCtrl+W"), QStringLiteral("Close this window"), 0, file,
                                    -1, false, true, QStringLiteral("FICloseWindow"));
    const int exit = hvn_->addItem(QStringLiteral("E&xit"), QStringLiteral("Close every browser window"), 0, file,
                                   -1, false, true, QStringLiteral("FIExit"));
    connect(hvn_, &tw::platform::cMenu::Click, this, [this, close, exit](int index) {
        if (index == close) {
            this->close();
        } else if (index == exit) {
            closeOtherWindows(this);
            this->close();
        }
    });

    cReBar1_ = new tw::platform::cRebar(this);
    tbrMenu_ = new tw::platform::cMenuBar(cReBar1_);
    tbrMenu_->setMenuObject(hvn_);

    tbrMain_ = new tw::platform::cToolbar(cReBar1_);
    imgAni1_ = new QLabel(tbrMain_);
    imgAni1_->setObjectName(QStringLiteral("imgAni1"));

    tbrAddress_ = new QWidget(cReBar1_);
    auto* addressLayout = new QHBoxLayout(tbrAddress_);
    addressLayout->setContentsMargins(4, 2, 4, 2);
    lblAddress_ = new QLabel(QStringLiteral("Location:"), tbrAddress_);
    cboAddress_ = new QComboBox(tbrAddress_);
    cboAddress_->setObjectName(QStringLiteral("cboAddress"));
    cboAddress_->setEditable(true);
    cboAddress_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cboAddress_->setInsertPolicy(QComboBox::NoInsert);
    addressLayout->addWidget(lblAddress_);
    addressLayout->addWidget(cboAddress_);
    connect(cboAddress_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = cboAddress_->currentText().trimmed();
        if (!text.isEmpty() && web1_) web1_->Navigate(text);
    });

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

    // Status bar panels 1 to 5, then "Indicator" and "mailpanel".
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Status1_panel%1").arg(i + 1));
        panels_.append(panel);
    }
    panels_[1]->setMinimumWidth(200);
    statusBar()->addWidget(panels_[0]);
    statusBar()->addWidget(panels_[1], 1);
    statusBar()->addWidget(panels_[2]);
    statusBar()->addWidget(panels_[3]);
    panels_[2]->hide();
    panels_[3]->hide();
    prgBar_ = new QProgressBar(this);
    prgBar_->setMaximumWidth(120);
    prgBar_->setTextVisible(false);
    prgBar_->setValue(0);
    prgBar_->hide();
    statusBar()->addPermanentWidget(prgBar_);
    statusBar()->addPermanentWidget(panels_[4]);
    indicator_ = new QLabel(this);
    indicator_->setObjectName(QStringLiteral("Indicator"));
    statusBar()->addPermanentWidget(indicator_);
    mailPanel_ = new QLabel(this);
    mailPanel_->setObjectName(QStringLiteral("mailpanel"));
    statusBar()->addPermanentWidget(mailPanel_);

    tmrLogo_ = new QTimer(this);
    connect(tmrLogo_, &QTimer::timeout, this, &frmBrowser::animateLogo);
    tmrBusy_ = new QTimer(this);
    tmrBusy_->setInterval(150);
    connect(tmrBusy_, &QTimer::timeout, this, &frmBrowser::animateBusy);
    Headlines_ = new QTimer(this);
    Headlines_->setInterval(10000);
    connect(Headlines_, &QTimer::timeout, this, &frmBrowser::showOnlineState);

    resize(900, 680);
}

void frmBrowser::loadActivityBitmaps() {
    struct Bitmap {
        const char* resource;
        const char* failure;
        QPixmap* target;
    };
    const Bitmap bitmaps[] = {
        {":/tidewake/rid_download", "Couldn't load Download Bitmap.", &downloadStrip_},
        {":/tidewake/rid_normal", "Couldn't load Tidewake logo.", &logoStrip_},
        {":/tidewake/rid_busy", "Couldn't load Status bitmap.", &busyStrip_},
    };
    for (const Bitmap& b : bitmaps) {
        if (!b.target->load(QString::fromLatin1(b.resource))) {
            throw BrowserError({tw30plus::kErrPictureMissing, QString::fromLatin1(b.failure), QStringLiteral("TWBR")});
        }
    }
}

bool frmBrowser::Form_Load() {
    Module1& m = module1();
    // 1.
    loading_ = true;
    hide();
    m.currentBrowser = this;
    setWindowTitle(kAppCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tidewake/icon")));
    cboAddress_->setEditText(QString());
    // 2.
    twoPixelsTwips_ = qRound(2 * twipsPerPixel());
    // 3.
    m.appVersion = versionText(tw::build::appVersionMajor, tw::build::appVersionMinor, tw::build::appVersionRevision);
    try {
        // 4.
        loadActivityBitmaps();
        // 5. The start address was handed over before the load.
        // 6.
        prgBar_->show();
        // 7. The first window starts the program.
        const bool first = countOtherWindows() == 0;
        if (first) {
            if (!initLibrary()) return false;
            if (!m.otherCopyRunning()) {
                TidewakeL* lib = m.libraryObject;
                lib->Splash(QStringLiteral("Visible"), 0);
                lib->Splash(QStringLiteral("WindowState"), 1);
                lib->Splash(QStringLiteral("Show"), 0);
                lib->Splash(QStringLiteral("WindowState"), 0);
                lib->Splash(QStringLiteral("Refresh"), 0);
                splashUp_ = true;
            }
            m.windowList.registerFirstWindow(handle_);
            if (!loadSettings()) return false;
        }
    } catch (const BrowserError& e) {
        reportFatal(e.error());
        return false;
    } catch (const tw30plus::ComError& e) {
        reportFatal(RuntimeError::from(e));
        if (m.libraryObject) {
            try {
                m.libraryObject->Splash(QStringLiteral("Unload"));
            } catch (const tw30plus::ComError&) {
            }
        }
        return false;
    }
    TidewakeL* lib = m.libraryObject;

    // 8. Layout: the splitter bar stays hidden until the side panel shows.
    picSplit_->hide();
    picSplit_->setFixedWidth(std::max(1, qRound(75 / twipsPerPixel())));

    // 9.
    buildToolbars();

    // 10. Side panel width, kept for the next start.
    const std::optional<qint32> width = integerValue(lib->regRead(m.userKey, QStringLiteral("DizUzar Last Width")));
    webInfoWidthTwips_ = width ? *width : qRound(this->width() * twipsPerPixel() / 3) + 1000;
    if (webInfoWidthTwips_ < 1000) webInfoWidthTwips_ = 1000;

    // 11.
    prepareWebView();

    // 12.
    applyFontSize();
    showOnlineState();
    busyFrames_ = 40;
    tmrLogo_->setInterval(200);

    // 14.
    if (m.startupPending) {
        lib->CheckDefaultBrowser();
        m.startupPending = false;
        atRest();
    }
    // 15.
    loading_ = false;

    // 16.
    if (!startAddress_.isEmpty()) {
        web1_->Navigate(startAddress_);
    } else if (countOtherWindows() == 0) {
        cboAddress_->setEditText(m.startPage == m.blankPage ? QStringLiteral("about:blank") : m.startPage);
        web1_->Navigate(m.startPage);
    }

    // 17.
    if (splashUp_) {
        try {
            lib->Splash(QStringLiteral("Visible"), 0);
            lib->Splash(QStringLiteral("Unload"), 0);
        } catch (const tw30plus::ComError&) {
        }
        splashUp_ = false;
    }
    if (countOtherWindows() == 0) {
        show();
        recordEvent(QStringLiteral("window-shown"));
    }
    return true;
}

void frmBrowser::buildToolbars() {
    Module1& m = module1();
    if (toolbarState.isEmpty()) {
        toolbarState = ToolbarState::validOrDefault(
            m.libraryObject->regRead(m.userKey, QStringLiteral("ToolbarState")).toString());
    }
    const QIcon icon(frame(logoStrip_, 49, 0));
    tbrMain_->addButton(QStringLiteral("Back"), QStringLiteral("Back"), QStringLiteral("Navigate Back"));
    tbrMain_->addButton(QStringLiteral("Forward"), QStringLiteral("Forward"), QStringLiteral("Navigate Forward"));
    tbrMain_->addButton(QStringLiteral("Stop"), QStringLiteral("Stop"), QStringLiteral("Stop"));
    tbrMain_->addButton(QStringLiteral("Reload"), QStringLiteral("Reload"), QStringLiteral("Reload"));
    tbrMain_->addButton(QStringLiteral("Home"), QStringLiteral("Home"), QStringLiteral("Home"));
    tbrMain_->setEnabled(QStringLiteral("Stop"), false);
    connect(tbrMain_, &tw::platform::cToolbar::ButtonClick, this, [this](const QString& key) {
        if (!web1_) return;
        if (key == QLatin1String("Back")) web1_->page()->triggerAction(QWebEnginePage::Back);
        if (key == QLatin1String("Forward")) web1_->page()->triggerAction(QWebEnginePage::Forward);
        if (key == QLatin1String("Stop")) web1_->Stop();
        if (key == QLatin1String("Reload")) web1_->Refresh(cBrowser::REFRESH_NORMAL);
        if (key == QLatin1String("Home")) {
            Module1& mod = module1();
            const QString home = mod.libraryObject->regRead(mod.userKey, QStringLiteral("User HomePage")).toString();
            web1_->Navigate(home.trimmed().size() < 2 ? mod.goHomePage : home);
        }
    });
    tbrMain_->addWidget(imgAni1_);
    imgAni1_->setPixmap(frame(logoStrip_, 49, 0));
    Q_UNUSED(icon);

    // Bands in the order the toolbar state names them, each shown as it says.
    QWidget* bandWidgets[4] = {tbrMenu_, tbrMain_, tbrAddress_, nullptr};
    const char* bandKeys[4] = {"Menubar", "Toolbar", "Address", "Links"};
    for (int pos = 19; pos <= 22; ++pos) {
        const int digit = toolbarState.at(pos - 1).digitValue();
        const int band = digit / 2;
        if (!bandWidgets[band]) continue;  // the links bar comes with its file
        cReBar1_->addBand(bandWidgets[band], QString::fromLatin1(bandKeys[band]));
        cReBar1_->setBandVisible(QString::fromLatin1(bandKeys[band]), digit % 2 == 1);
    }
    statusBar()->setVisible(toolbarState.at(22) == '1');
    imgAni1_->setVisible(toolbarState.at(23) == '1');
}

void frmBrowser::prepareWebView() {
    Module1& m = module1();
    web1_ = new cBrowser(tw::platform::WebProfiles::profileFor(profileNameOf(m.userKey)), central_);
    web1_->setObjectName(QStringLiteral("web1"));
    auto* row = static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(central_->layout())->itemAt(1)->layout());
    row->insertWidget(0, web1_, 1);
    row->insertWidget(1, picSplit_);
    web1_->setSilent(false);
    web1_->setOffline(m.libraryObject->IsGlobalOffline());
    web1_->setUserAgent(getUserAgent());
    web1_->setHostInfo(m.hostInfo);
    web1_->setDownloadCtrl(m.downloadCtrl);
    connectWebView();
}

void frmBrowser::connectWebView() {
    connect(web1_, &cBrowser::NavigateComplete2, this, &frmBrowser::web1_NavigateComplete2);
    connect(web1_, &cBrowser::DocumentComplete, this, [](const QString& address, bool topLevel) {
        if (topLevel) recordEvent(QStringLiteral("document-complete"), address);
    });
    connect(web1_, &cBrowser::TitleChange, this, &frmBrowser::web1_TitleChange);
    connect(web1_, &cBrowser::StatusTextChange, this, &frmBrowser::web1_StatusTextChange);
    connect(web1_, &cBrowser::ProgressChange, this, &frmBrowser::web1_ProgressChange);
    connect(web1_, &cBrowser::NewWindow2, this, &frmBrowser::web1_NewWindow2);
    connect(web1_, &cBrowser::WindowClosing, this, &frmBrowser::web1_WindowClosing);
    connect(web1_, &cBrowser::BeforeNavigate2, this, [this](const QString& address, bool&) {
        if (loading_) return;
        if (!address.toLower().startsWith(QLatin1String("view-source:"))) goingTo();
        Headlines_->stop();
        tbrMain_->setEnabled(QStringLiteral("Stop"), true);
    });
    connect(web1_, &cBrowser::DownloadBegin, this, [this] { panels_[0]->setPixmap(frame(downloadStrip_, 10, 0)); });
}

void frmBrowser::applyFontSize() {
    Module1& m = module1();
    std::optional<qint32> size = integerValue(m.libraryObject->regRead(m.userKey, QStringLiteral("FontSize")));
    if (!size || *size < 0 || *size > 4) size = 2;
    web1_->ExecWB(cBrowser::OLECMDID_ZOOM, 2, *size);
}

void frmBrowser::showOnlineState() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib || !web1_) return;
    const bool connected = lib->IsConnected();
    const QString state = connected ? QStringLiteral(" Computer Online ") : QStringLiteral(" Computer Offline ");
    indicator_->setText(state);
    indicator_->setToolTip(state + QStringLiteral(" - Working offline=") +
                           (web1_->Offline() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!web1_->Busy()) {
        Headlines_->start();
        panels_[1]->setText(m.useHeadlines ? lib->CurrentMsg() + QStringLiteral(">>>") : kAppCaption);
    } else {
        Headlines_->stop();
    }
}

void frmBrowser::goingTo() {
    panels_[1]->show();
    tmrLogo_->start();
    tmrBusy_->start();
    lblAddress_->setText(QStringLiteral("Going To:"));
}

void frmBrowser::atRest() {
    tmrLogo_->stop();
    tmrBusy_->stop();
    logoFrame_ = busyFrame_ = 0;
    imgAni1_->setPixmap(frame(logoStrip_, 49, 0));
    panels_[4]->setPixmap(frame(busyStrip_, busyFrames_, 0));
    panels_[2]->hide();
    lblAddress_->setText(QStringLiteral("Location:"));
}

void frmBrowser::animateLogo() {
    // The strip has 49 frames, the same count atRest uses. At 200 milliseconds a step, one round
    // takes 9.8 seconds.
    logoFrame_ = (logoFrame_ + 1) % 49;
    imgAni1_->setPixmap(frame(logoStrip_, 49, logoFrame_));
}

void frmBrowser::animateBusy() {
    // Moves two frames at a time: with 40 frames the counter runs 0, 2, up to 38 and back to 0,
    // which is 20 steps or 3 seconds at the 150 millisecond interval.
    busyFrame_ = (busyFrame_ + 2) % busyFrames_;
    panels_[4]->setPixmap(frame(busyStrip_, busyFrames_, busyFrame_));
}

void frmBrowser::web1_NavigateComplete2(const QString& address) {
    if (loading_) return;
    if (!isVisible()) {
        show();
        raise();
        recordEvent(QStringLiteral("window-shown"));
    }
    atRest();
    Headlines_->start();
    tbrMain_->setEnabled(QStringLiteral("Stop"), false);
    panels_[1]->setText(kAppCaption);
    Q_UNUSED(address);
}

void frmBrowser::web1_TitleChange(const QString& title, const QString& address) {
    if (address.isEmpty()) return;
    Module1& m = module1();
    QString shown = address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0 ? QString() : title;
    QString caption;
    const bool isSearch = !m.searchSiteUrl.isEmpty() && address.startsWith(m.searchSiteUrl, Qt::CaseInsensitive);
    if (address.compare(m.mainSiteUrl, Qt::CaseInsensitive) == 0 && !isSearch) {
        caption = QStringLiteral("Tidewake Browser:  ''Hey, THis iS My --=Home Page=-- Welcome!'' ");
    } else if (isSearch) {
        caption = QStringLiteral("Tidewake Browser:  --=Search Engine=-- ");
    } else if (m.searchSiteUrl.isEmpty() || shown.startsWith(QLatin1String("cannot find server"), Qt::CaseInsensitive)) {
        caption = kAppCaption;
    } else {
        caption = shown.isEmpty() ? kAppCaption : shown + QStringLiteral(" - Tidewake Browser");
    }
    setWindowTitle(caption);
    cboAddress_->setEditText(address);
}

void frmBrowser::web1_StatusTextChange(const QString& text) {
    QString shown = text;
    if (text.isEmpty() || text.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0) shown = kAppCaption;
    if (text.startsWith(QLatin1String("tic"), Qt::CaseInsensitive) && text.contains(':')) {
        shown = QStringLiteral("Tidewake ::: : : :  : . . .    .");
    }
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("file://"))) {
        Headlines_->stop();
    } else {
        Headlines_->start();
    }
    panels_[1]->setText(shown);
    panels_[1]->setToolTip(shown);
}

void frmBrowser::web1_ProgressChange(int progress, int maximum) {
    showOnlineState();
    if (progress < 1 || maximum < 1) {
        if (progress == -1 && prgBar_->isVisible()) {
            atRest();
            prgBar_->setValue(0);
        }
        return;
    }
    prgBar_->setMaximum(maximum);
    prgBar_->setValue(std::min(progress, maximum));
    if (prgBar_->value() >= maximum) prgBar_->setValue(0);
}

void frmBrowser::web1_NewWindow2(cBrowser*& newView, bool& cancel) {
    Module1& m = module1();
    if (!m.allowPopups && !userNewWindow) {
        cancel = true;
        userNewWindow = false;
        return;
    }
    userNewWindow = false;
    auto* window = new frmBrowser();
    if (!window->Form_Load()) {
        cancel = true;
        window->deleteLater();
        return;
    }
    window->web1()->setRegisterAsBrowser(true);
    m.windowList.append(window->hWnd());
    newView = window->web1();
}

void frmBrowser::web1_WindowClosing(bool, bool& cancel) {
    cancel = true;
    if (web1_->Busy()) {
        if (Dialogs::instance().messageBox(QStringLiteral("Are you sure you want to close the current window?"),
                                           tw::platform::vbYesNo | tw::platform::vbQuestion,
                                           QStringLiteral("Tidewake III")) != tw::platform::vbYes) {
            return;
        }
        web1_->Stop();
    }
    QTimer::singleShot(0, this, &QWidget::close);
}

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
    // Commands aimed at the current browser follow the window the user activated last.
    module1().currentBrowser = this;
}

void frmBrowser::Form_Deactivate() { hvn_->setActive(false); }

void frmBrowser::closeEvent(QCloseEvent* event) {
    // The close is never refused.
    event->accept();
    // A second close event must not save and unsubscribe again.
    if (unloaded_) return;
    unloaded_ = true;
    // Has to run before the window leaves the list. With two windows open, removing this one first
    // would make countOtherWindows return 0, and the bars would be saved as if the last window
    // were closing.
    Form_QueryUnload();
    windows().removeAll(this);
    recordEvent(QStringLiteral("closed"));
}

void frmBrowser::Form_QueryUnload() {
    Module1& m = module1();
    if (!m.libraryObject) return;
    // 2. The side panel is not shown yet in this version of the window.
    m.webInfoVisible = false;
    // 3.
    if (countOtherWindows() == 0 && !m.otherCopyRunning() && toolbarState.size() == 24) {
        m.libraryObject->regWrite(m.userKey, QStringLiteral("ToolbarState"), toolbarState);
    }
    // 5.
    if (!m.exiting) m.windowList.unregisterWindow(handle_);
    // 6.
    saveSettings(this, true);
}

}  // namespace tw::browser
