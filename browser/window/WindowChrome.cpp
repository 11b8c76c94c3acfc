#include "browser/window/WindowChrome.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "browser/links/LinkNaming.h"
#include "browser/links/LinksFile.h"
#include "browser/links/LinksList.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuActions.h"
#include "browser/toolbars/ToolbarButtons.h"
#include "browser/toolbars/ToolbarState.h"
#include "browser/window/WindowLayout.h"
#include "browser/core/WindowMessages.h"
#include "browser/window/WindowPlacement.h"
#include "browser/window/cSplitter.h"
#include "browser/links/frmLinkEditor.h"
#include "browser/toolbars/frmToolbarEditor.h"
#include "browser/core/InternalCommand.h"
#include "browser/core/Module1.h"
#include "browser/core/PageUrl.h"
#include "browser/core/RuntimeError.h"
#include "browser/core/frmBrowser.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/ComError.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cToolbar;
using tw::platform::Dialogs;

bool WindowChrome::restoringSettings = false;

namespace {
const QString kTitle = QStringLiteral("Tidewake III");
const QString kErrorTitle = QStringLiteral("Tidewake III - Error");
const QString kAppCaption = QStringLiteral("Tidewake Browser");

QPixmap logoFrame(const QPixmap& strip, int index) {
    if (strip.isNull()) return QPixmap();
    const int width = strip.width() / 49;
    return strip.copy(index * width, 0, width, strip.height());
}

// "Name (*.a)|*.a|All Files (*.*)|*.*|" as Qt writes filters.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '))
            .replace(QLatin1String("*.*"), QLatin1String("*"));
        out << parts[i].section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                   patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
}  // namespace

WindowChrome::WindowChrome(frmBrowser& window) : QObject(&window), w_(window) {}

WindowChrome::~WindowChrome() = default;

double WindowChrome::tpp() const { return w_.twipsPerPixel(); }
int WindowChrome::pixels(double twips) const { return int(std::lround(twips / tpp())); }

LinksFile WindowChrome::linksFile() const {
    Module1& m = module1();
    return LinksFile(*m.libraryObject, m.appPath);
}

void WindowChrome::setUp() {
    Module1& m = module1();
    if (frmBrowser::countOtherWindows() == 0) {
        restoringSettings = true;
        linksList().defaultLinksFile = m.linksFile;
        linksList().links.clear();
    }
    // The page, the panels and the bars are placed by the layout below, not by Qt layouts.
    if (QLayout* old = w_.central_->layout()) {
        while (QLayoutItem* item = old->takeAt(0)) delete item;
        delete old;
    }
    w_.cReBar1_->setParent(w_.central_);
    w_.picSplit_->setParent(w_.central_);
    w_.picSplit_->setMinimumWidth(0);
    w_.picSplit_->setMaximumWidth(QWIDGETSIZE_MAX);

    // The window's layout.
    saveWindowPosition(false);
    splitter_ = new cSplitter(this);
    splitter_->Init(w_.picSplit_, w_.central_);
    w_.picSplit_->hide();
    w_.picSplit_->resize(std::max(1, pixels(75)), w_.picSplit_->height());
    connect(splitter_, &cSplitter::SplitComplete, this, &WindowChrome::splitComplete);

    // 2. One picture behind every bar.
    if (!marble_.load(QStringLiteral(":/tidewake/rid_starmarble"))) {
        throw BrowserError({tw30plus::kErrPictureMissing,
                            QStringLiteral("Couldn't load Background Bitmap."),
                            QStringLiteral("TWBR")});
    }
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/tidewake/rid_starblue")), QIcon::Normal);
    icon.addPixmap(QPixmap(QStringLiteral(":/tidewake/rid_stargold")), QIcon::Active);
    buttonIcon_ = icon;
    linkIcon_ = QIcon(QStringLiteral(":/tidewake/rid_history"));
    w_.cReBar1_->setBackground(marble_);
    w_.tbrMenu_->setBackground(marble_);

    // 5. Navigation toolbar and its logo.
    w_.tbrMain_->setBackground(marble_);
    w_.tbrMain_->setIconSize(QSize(24, 24));
    // Snug buttons, as a browser toolbar has them.
    w_.tbrMain_->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 2px; margin: 0px; }"));
    // The logo keeps the toolbar's right end; buttons that do not fit go behind the chevron.
    w_.imgAni1_->setParent(w_.tbrMain_);
    w_.tbrMain_->installEventFilter(this);
    w_.imgAni1_->setScaledContents(true);
    w_.imgAni1_->setCursor(Qt::PointingHandCursor);
    w_.imgAni1_->installEventFilter(this);
    connect(w_.tbrMain_, &cToolbar::ButtonClick, this, &WindowChrome::tbrMain_ButtonClick);
    connect(w_.tbrMain_, &cToolbar::ButtonDropDown, this, &WindowChrome::tbrMain_ButtonDropDown);
    connect(w_.tbrMain_, &cToolbar::ChevronClick, this, &WindowChrome::tbrMain_ChevronClick);

    // 7. Links bar: 330 twips high, buttons from the links file.
    tbrLinks_ = new cToolbar(w_.cReBar1_);
    tbrLinks_->setObjectName(QStringLiteral("tbrLinks"));
    tbrLinks_->setIconSize(QSize(16, 16));
    tbrLinks_->setMinimumHeight(pixels(330));
    connect(tbrLinks_, &cToolbar::ButtonClick, this, [this](const QString& key) {
        if (!key.trimmed().isEmpty()) w_.navigate(key);
    });
    connect(tbrLinks_, &cToolbar::ChevronClick, this, &WindowChrome::tbrLinks_ChevronClick);
    connect(tbrLinks_, &cToolbar::ButtonHover, this, &WindowChrome::tbrLinks_ButtonHover);
    connect(tbrLinks_, &cToolbar::ToolbarLeave, this,
            [this] { w_.setStatusPanelText(2, kAppCaption); });

    // 8. Full-screen toolbar.
    tbrFullScrn_ = new cToolbar(w_.central_);
    tbrFullScrn_->setObjectName(QStringLiteral("tbrFullScrn"));
    tbrFullScrn_->setTextMode(cToolbar::textOnly);
    tbrFullScrn_->setBackground(marble_);
    for (const char* key : {"Back", "Forward", "Stop", "Reload"}) {
        const ToolbarButton& b =
            ToolbarButtons::table().at(ToolbarButtons::slotOfKey(QString::fromLatin1(key)) - 1);
        tbrFullScrn_->addButton(b.key, b.caption, b.tooltip, ToolbarButton::Normal, buttonIcon_);
    }
    tbrFullScrn_->addButton(QStringLiteral("sep"), QString(), QString(), cToolbar::styleSeparator);
    tbrFullScrn_->addButton(QStringLiteral("Normal"), QStringLiteral("Normal"),
                            QStringLiteral("Return to Normal screen"));
    auto* fsSpacer = new QWidget(tbrFullScrn_);
    fsSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbrFullScrn_->addWidget(fsSpacer);
    imgAni2_ = new QLabel(tbrFullScrn_);
    imgAni2_->setObjectName(QStringLiteral("imgAni2"));
    imgAni2_->setPixmap(
        logoFrame(w_.logoStrip_, 0).scaled(46, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    tbrFullScrn_->addWidget(imgAni2_);
    tbrFullScrn_->setEnabled(QStringLiteral("Back"), false);
    tbrFullScrn_->setEnabled(QStringLiteral("Forward"), false);
    tbrFullScrn_->hide();
    connect(tbrFullScrn_, &cToolbar::ButtonClick, this, &WindowChrome::tbrFullScrn_ButtonClick);

    connect(w_.cReBar1_, &tw::platform::cRebar::HeightChanged, this, [this] {
        if (!w_.isMinimized()) layoutWindow();
    });
    w_.installEventFilter(this);
    w_.central_->installEventFilter(this);

    if (MenuActions* actions = w_.menuActions_) {
        connect(actions, &MenuActions::toolbarsCommandRequested, this,
                &WindowChrome::toolbarsCommand);
        connect(actions, &MenuActions::windowModeRequested, this, &WindowChrome::setWindowMode);
        connect(actions, &MenuActions::addToLinksRequested, this, &WindowChrome::addToLinks);
    }

    // 9.
    applyToolbarState(w_.toolbarState);
    // 10.
    w_.tbrMain_->setPressed(QStringLiteral("DizUzar"), sidePanelVisible());
    buildLinksBar(false);
    // The next build reads the file again.
    linksList().links.clear();
    layoutWindow();
}

// ---- toolbar state ---------------------------------------------------------------------

void WindowChrome::placeLogo(int width, int height) {
    w_.imgAni1_->setFixedSize(width, height);
    positionLogo();
}

void WindowChrome::positionLogo() {
    QLabel* logo = w_.imgAni1_;
    const bool shown = !logo->isHidden();
    w_.tbrMain_->setContentsMargins(0, 0, shown ? logo->width() + 6 : 0, 0);
    logo->move(w_.tbrMain_->width() - logo->width() - 3,
               std::max(0, (w_.tbrMain_->height() - logo->height()) / 2));
    logo->raise();
}

void WindowChrome::applyToolbarState(const QString& given) {
    Module1& m = module1();
    QString state = given;
    if (state.isEmpty() && m.libraryObject) {
        state = m.libraryObject->regRead(m.userKey, QStringLiteral("ToolbarState")).toString();
    }
    state = ToolbarState::validOrDefault(state);
    w_.toolbarState = state;
    const ToolbarState::Plan plan = ToolbarState::plan(state);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    placeLogo(plan.logoWidth, plan.logoHeight);
    w_.tbrMain_->setTextMode(plan.textMode);
    w_.tbrMain_->setTooltipsShown(plan.tooltips);
    setStatusBarShown(plan.statusBar);
    w_.imgAni1_->setVisible(plan.logo);
    positionLogo();

    w_.tbrMain_->removeAll();
    const QList<ToolbarButton>& table = ToolbarButtons::table();
    for (int slot : plan.shownSlots) {
        const ToolbarButton& b = table.at(slot - 1);
        w_.tbrMain_->addButton(b.key, b.caption, b.tooltip, b.style,
                               b.style == ToolbarButton::Separator ? QIcon() : buttonIcon_);
        if (b.key == QLatin1String("FullScreen")) {
            w_.tbrMain_->setPressed(b.key, !tbrFullScrn_->isHidden());
        } else if (b.key == QLatin1String("MiniBrowser")) {
            w_.tbrMain_->setPressed(b.key, miniVisible_);
        } else if (b.key == QLatin1String("DizUzar")) {
            w_.tbrMain_->setPressed(b.key, sidePanelVisible());
        } else if (b.style != ToolbarButton::Separator) {
            w_.tbrMain_->setEnabled(b.key, commandAvailable(b.key));
        }
    }
    // Back and forward keep the page list's tooltips.
    const BackForwardList& list = w_.backForward_;
    if (!list.backPart().isEmpty())
        w_.tbrMain_->setTooltip(QStringLiteral("Back"), list.backTooltip());
    if (!list.forwardPart().isEmpty())
        w_.tbrMain_->setTooltip(QStringLiteral("Forward"), list.forwardTooltip());
    w_.tbrMain_->setEqualWidth(plan.equalWidth);

    QWidget* controls[ToolbarState::kBands] = {w_.tbrMenu_, w_.tbrMain_, w_.tbrAddress_, tbrLinks_};
    w_.cReBar1_->removeAll();
    for (int band : plan.bandOrder) {
        w_.cReBar1_->addBand(controls[band], ToolbarState::bandKey(band));
    }
    for (int band = 0; band < ToolbarState::kBands; ++band) {
        w_.cReBar1_->setBandVisible(ToolbarState::bandKey(band), plan.bandVisible[band]);
        setItemChecked(ToolbarState::bandItem(band), plan.bandVisible[band]);
    }
    if (tbrFullScrn_->isHidden() && !theater_)
        w_.cReBar1_->setVisible(w_.cReBar1_->anyBandVisible());
    w_.cReBar1_->relayout();
    QApplication::restoreOverrideCursor();
}

void WindowChrome::writeToolbarState() {
    Module1& m = module1();
    if (restoringSettings || !m.libraryObject) return;
    m.libraryObject->regWrite(m.userKey, QStringLiteral("ToolbarState"), w_.toolbarState);
}

bool WindowChrome::bandVisible(const QString& key) const { return w_.cReBar1_->bandVisible(key); }

void WindowChrome::setBandVisible(const QString& key, bool visible) {
    const int band = ToolbarState::bandOfKey(key);
    if (band < 0 || w_.cReBar1_->indexOfKey(key) < 0) return;
    if (w_.cReBar1_->bandVisible(key) == visible) return;
    w_.cReBar1_->setBandVisible(key, visible);
    w_.toolbarState = ToolbarState::withBandVisible(w_.toolbarState, band, visible);
    writeToolbarState();
    if (tbrFullScrn_->isHidden() && !theater_)
        w_.cReBar1_->setVisible(w_.cReBar1_->anyBandVisible());
    w_.cReBar1_->relayout();
}

bool WindowChrome::rebarVisible() const {
    return !w_.cReBar1_->isHidden() && w_.cReBar1_->anyBandVisible();
}

bool WindowChrome::statusBarVisible() const { return !w_.statusBar()->isHidden(); }

void WindowChrome::setStatusBarShown(bool on) {
    w_.statusBar()->setVisible(on);
    w_.prgBar_->setVisible(on);
}

void WindowChrome::setItemChecked(const QString& item, bool on) {
    tw::platform::cMenu* hvn = w_.hvn_;
    const int index = hvn ? hvn->indexOfKey(QStringLiteral("06") + item) : 0;
    if (index > 0) hvn->setChecked(index, on);
}

bool WindowChrome::itemChecked(const QString& item) const {
    tw::platform::cMenu* hvn = w_.hvn_;
    const int index = hvn ? hvn->indexOfKey(QStringLiteral("06") + item) : 0;
    return index > 0 && hvn->checked(index);
}

void WindowChrome::toolbarsCommand(const QString& command, int index) {
    tw::platform::cMenu* hvn = w_.hvn_;
    bool requested = false;
    if (!command.contains(QLatin1String("Customize"))) {
        if (index <= 0 && hvn) index = hvn->indexOfKey(QStringLiteral("06") + command);
        requested = index > 0 ? !hvn->checked(index) : true;
        if (index > 0) hvn->setChecked(index, requested);
    }
    if (command == QLatin1String("MenuBar")) {
        if (rebarVisible()) {
            setBandVisible(QStringLiteral("Menubar"), requested);
        } else {
            for (int band = 0; band < ToolbarState::kBands; ++band) {
                setBandVisible(ToolbarState::bandKey(band), false);
            }
            for (const char* item : {"Navigation Toolbar", "Tidewake Logo", "Location Toolbar",
                                     "Links Toolbar", "StatusBar"}) {
                setItemChecked(QString::fromLatin1(item), false);
            }
            setItemChecked(QStringLiteral("MenuBar"), true);
            setBandVisible(QStringLiteral("Menubar"), true);
            w_.cReBar1_->relayout();
        }
    } else if (command == QLatin1String("Navigation Toolbar")) {
        setBandVisible(QStringLiteral("Toolbar"), requested);
        const int logo = hvn ? hvn->indexOfKey(QStringLiteral("06Tidewake Logo")) : 0;
        if (logo > 0) {
            hvn->setChecked(logo, !w_.imgAni1_->isHidden());
            hvn->setEnabled(logo, bandVisible(QStringLiteral("Toolbar")));
        }
        layoutWindow();
    } else if (command == QLatin1String("Tidewake Logo")) {
        w_.imgAni1_->setVisible(requested);
        positionLogo();
        w_.tbrMain_->relayout();
        w_.toolbarState = ToolbarState::withDigit(w_.toolbarState, 24, requested ? 1 : 0);
        writeToolbarState();
    } else if (command == QLatin1String("Location Toolbar")) {
        setBandVisible(QStringLiteral("Address"), requested);
        layoutWindow();
    } else if (command == QLatin1String("Links Toolbar")) {
        setBandVisible(QStringLiteral("Links"), requested);
        layoutWindow();
    } else if (command == QLatin1String("StatusBar")) {
        setStatusBarShown(requested);
        w_.toolbarState = ToolbarState::withDigit(w_.toolbarState, 23, requested ? 1 : 0);
        writeToolbarState();
        layoutWindow();
    } else if (command == QLatin1String("DizUzar") || command == QLatin1String("MiniBrowser")) {
        w_.tbrMain_->setPressed(command, requested);
        tbrMain_ButtonClick(command);
    } else if (command == QLatin1String("Customize Toolbar")) {
        w_.setUpdatesEnabled(true);
        customiseToolbar();
    } else if (command == QLatin1String("Customize Links")) {
        w_.setUpdatesEnabled(true);
        customiseLinks();
    }
}

void WindowChrome::customiseToolbar() {
    const QString before = w_.toolbarState;
    frmToolbarEditor editor(&w_);
    editor.Init(before);
    editor.exec();
    if (editor.result() != QLatin1String("ok")) return;
    const QString state = editor.state();
    if (state == before) return;
    applyToolbarState(state);
    w_.tbrMain_->relayout();
    w_.cReBar1_->relayout();
    writeToolbarState();
}

bool WindowChrome::commandAvailable(const QString& key) const {
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        tw::platform::cMenu* hvn = w_.hvn_;
        const int group = !hvn           ? 0
                          : w_.mainMenu_ ? w_.mainMenu_->dropDownGroup(key)
                                         : hvn->indexOfKey(key == QLatin1String("Back")
                                                               ? QStringLiteral("tbBackButton")
                                                               : QStringLiteral("tbForwardButton"));
        return group > 0 && hvn->childCount(group) > 0;
    }
    if (key == QLatin1String("Stop")) return w_.web1_ && w_.web1_->Busy();
    if (key == QLatin1String("Print") || key == QLatin1String("Translate!")) {
        QString address = w_.currentAddress();
        return isValidPageUrl(address, 0, module1().blankPage);
    }
    if (key == QLatin1String("FullScreen")) return !tbrFullScrn_->isHidden();
    if (key == QLatin1String("MiniBrowser")) return miniVisible_;
    if (key == QLatin1String("DizUzar")) return sidePanelVisible();
    return true;
}

// ---- toolbar events ----------------------------------------------------------------------

void WindowChrome::tbrMain_ButtonClick(const QString& key) {
    Module1& m = module1();
    tw::platform::cBrowser* web = w_.web1_;
    tw::platform::cMenu* hvn = w_.hvn_;
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        const auto part = key == QLatin1String("Back") ? w_.backForward_.backPart()
                                                       : w_.backForward_.forwardPart();
        if (!part.isEmpty() && !part.front().address.isEmpty()) w_.navigate(part.front().address);
    } else if (key == QLatin1String("Stop")) {
        if (web) web->Stop();
        w_.atRest();
    } else if (key == QLatin1String("Reload")) {
        if (!w_.lastFailedUrl_.isEmpty()) {
            const QString failed = w_.lastFailedUrl_;
            w_.lastFailedUrl_.clear();
            w_.navigate(failed);
        } else if (web) {
            const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
            web->Refresh(shift ? tw::platform::cBrowser::REFRESH_COMPLETELY
                               : tw::platform::cBrowser::REFRESH_NORMAL);
        }
    } else if (key == QLatin1String("Home")) {
        QString home =
            m.libraryObject
                ? m.libraryObject->regRead(m.userKey, QStringLiteral("User HomePage")).toString()
                : QString();
        home = home.trimmed();
        w_.navigate(home.size() > 3 ? home : m.goHomePage);
    } else if (key == QLatin1String("Search")) {
        w_.navigate(m.searchSiteUrl);
    } else if (key == QLatin1String("Print")) {
        if (hvn) hvn->fireClick(hvn->indexOfKey(QStringLiteral("00Print")));
    } else if (key == QLatin1String("FullScreen")) {
        setWindowMode(false, -1);
    } else if (key == QLatin1String("History")) {
        if (hvn && hvn->indexOfKey(QStringLiteral("04History")) > 0) {
            hvn->fireClick(hvn->indexOfKey(QStringLiteral("04History")));
        } else {
            emit historyPanelRequested();
        }
    } else if (key == QLatin1String("Translate!")) {
        const int from = hvn ? hvn->indexOfKey(QStringLiteral("0Afrom English")) : 0;
        if (from > 0) {
            const QRect r = w_.tbrMain_->screenRect(key);
            const int chosen = hvn->popup(from, r.left(), r.bottom());
            if (chosen > 0) hvn->fireClick(chosen);
        }
    } else if (key == QLatin1String("MiniBrowser")) {
        miniVisible_ = !miniVisible_;
        w_.tbrMain_->setPressed(key, miniVisible_);
        emit miniBrowserToggled(miniVisible_);
    } else if (key == QLatin1String("DizUzar")) {
        setSidePanelVisible(w_.tbrMain_->pressed(key));
    }
}

void WindowChrome::tbrMain_ButtonDropDown(const QString& key, int x, int y) {
    tw::platform::cMenu* hvn = w_.hvn_;
    if (!hvn) return;
    int group = 0;
    if (w_.mainMenu_) {
        group = w_.mainMenu_->dropDownGroup(key);
    } else if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        group = hvn->indexOfKey(key == QLatin1String("Back") ? QStringLiteral("tbBackButton")
                                                             : QStringLiteral("tbForwardButton"));
    }
    if (group <= 0) return;
    const int chosen = hvn->popup(group, x, y);
    if (chosen <= 0) return;
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        w_.toolbarDropdown(key, hvn->helpText(chosen));
    } else {
        hvn->fireClick(chosen);
    }
}

void WindowChrome::tbrMain_ChevronClick(int x, int y) {
    cToolbar* bar = w_.tbrMain_;
    tw::platform::cMenu popup;
    tw::platform::cMenu* hvn = w_.hvn_;
    QStringList keys;
    for (int i = 0; i < bar->buttonCount(); ++i) {
        const QString key = bar->key(i);
        if (bar->style(key) == cToolbar::styleSeparator || bar->fits(key)) continue;
        const int item = popup.addItem(bar->caption(key), bar->tooltip(key), i, 0, -1,
                                       bar->pressed(key), bar->enabled(key), key);
        keys << key;
        // The translation menu comes along with its button.
        const int from = hvn && key == QLatin1String("Translate!")
                             ? hvn->indexOfKey(QStringLiteral("0Afrom English"))
                             : 0;
        if (from > 0) {
            for (int child : hvn->children(from)) {
                popup.addItem(hvn->caption(child), hvn->helpText(child), hvn->itemData(child), item,
                              -1, hvn->checked(child), hvn->enabled(child), hvn->key(child));
            }
        }
    }
    if (keys.isEmpty()) return;
    const int chosen = popup.popup(0, x, y);
    if (chosen <= 0) return;
    const QString key = popup.key(chosen);
    if (popup.parentOf(chosen) != 0) {
        if (hvn) hvn->fireClick(hvn->indexOfKey(key));
        return;
    }
    if (key == QLatin1String("DizUzar") || key == QLatin1String("MiniBrowser")) {
        bar->setPressed(key, !bar->pressed(key));
    }
    bar->press(key);
}

void WindowChrome::tbrFullScrn_ButtonClick(const QString& key) {
    if (key == QLatin1String("Normal")) {
        setWindowMode(false, WindowModes::Maximised);
    } else if (w_.tbrMain_->indexOfKey(key) >= 0 && w_.tbrMain_->enabled(key)) {
        w_.tbrMain_->press(key);
    }
}

bool WindowChrome::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.imgAni1_ && event->type() == QEvent::MouseButtonRelease) {
        Module1& m = module1();
        if (m.libraryObject) {
            m.libraryObject->DisplayMessage(kAppCaption + QStringLiteral(" build ") + m.appVersion);
        }
        return true;
    }
    if (watched == w_.tbrMain_ && event->type() == QEvent::Resize) positionLogo();
    if (watched == &w_) {
        if (event->type() == QEvent::Move && !moving_) windowMoved();
        // Showing the window places it where it was restored to: that is its first move.
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [] { restoringSettings = false; });
        }
        if (event->type() == QEvent::Resize && moving_) return false;
    }
    if (watched == w_.central_ && event->type() == QEvent::Resize) {
        if (!moving_) {
            w_.cReBar1_->resize(w_.central_->width(), w_.cReBar1_->height());
            if (!w_.isMinimized()) layoutWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- layout ------------------------------------------------------------------------------

void WindowChrome::layoutWindow() {
    const double t = tpp();
    QWidget* central = w_.central_;
    w_.cReBar1_->relayout();
    w_.cReBar1_->setGeometry(0, 0, central->width(), w_.cReBar1_->height());
    if (!tbrFullScrn_->isHidden()) {
        tbrFullScrn_->setGeometry(0, 0, central->width(), tbrFullScrn_->sizeHint().height());
    }
    WindowLayout::Input in;
    in.twipsPerPixelX = in.twipsPerPixelY = t;
    in.innerWidth = central->width() * t;
    in.innerHeight = central->height() * t;
    in.rebarVisible = rebarVisible();
    in.rebarHeight = w_.cReBar1_->height() * t;
    in.fullScreenToolbarVisible = !tbrFullScrn_->isHidden();
    in.fullScreenToolbarHeight = tbrFullScrn_->height() * t;
    // The status bar and its progress bar sit below this area already.
    in.gap = w_.twoPixelsTwips_;
    in.sidePanelVisible = sidePanelVisible();
    in.sidePanelWidth = w_.webInfoWidthTwips_;
    in.sidePanelHeaderHeight = sideHeader_ * t;
    in.splitterWidth = w_.picSplit_->width() * t;
    const WindowLayout::Result r = WindowLayout::compute(in);
    auto px = [&](const QRect& twips) {
        return QRect(pixels(twips.left()), pixels(twips.top()), pixels(twips.width()),
                     pixels(twips.height()));
    };
    if (r.sidePanelPlaced && sidePanel_) {
        sidePanel_->setGeometry(px(r.sidePanel));
        if (r.sideViewPlaced && sideView_) sideView_->setGeometry(px(r.sideView));
    }
    if (r.splitterShown) {
        w_.picSplit_->setGeometry(px(r.splitter));
        w_.picSplit_->show();
    } else {
        w_.picSplit_->hide();
    }
    if (r.webPlaced && w_.web1_) {
        w_.web1_->setGeometry(px(r.web));
        if (w_.web1_->isHidden()) w_.web1_->show();
    }
}

void WindowChrome::splitComplete() {
    const double t = tpp();
    const int inner = int(std::lround(w_.central_->width() * t));
    const int gap = w_.twoPixelsTwips_;
    const WindowLayout::Split s =
        WindowLayout::splitComplete(int(std::lround(w_.picSplit_->x() * t)),
                                    int(std::lround(w_.picSplit_->width() * t)), inner, gap);
    w_.picSplit_->move(pixels(s.barLeft), w_.picSplit_->y());
    if (w_.web1_) w_.web1_->resize(pixels(s.webWidth), w_.web1_->height());
    if (sidePanel_) {
        sidePanel_->setGeometry(pixels(s.panelLeft), sidePanel_->y(), pixels(s.panelWidth),
                                sidePanel_->height());
        if (sideView_) {
            sideView_->setGeometry(0, sideHeader_, sidePanel_->width(),
                                   std::max(0, sidePanel_->height() - sideHeader_));
        }
    }
    w_.webInfoWidthTwips_ = s.panelWidth;
}

void WindowChrome::setSidePanel(QWidget* panel, QWidget* view, int headerHeight) {
    sidePanel_ = panel;
    sideView_ = view;
    sideHeader_ = headerHeight;
    if (panel) panel->setParent(w_.central_);
}

bool WindowChrome::sidePanelVisible() const { return sidePanel_ && sideShown_; }

void WindowChrome::setSidePanelVisible(bool on) {
    sideShown_ = on && sidePanel_;
    if (sidePanel_) sidePanel_->setVisible(sideShown_);
    w_.tbrMain_->setPressed(QStringLiteral("DizUzar"), sideShown_);
    emit sidePanelToggled(sideShown_);
    layoutWindow();
}

// ---- window modes ------------------------------------------------------------------------

int WindowChrome::currentMode() const {
    return WindowModes::currentMode(w_.isMinimized(), w_.isMaximized() || w_.isFullScreen(),
                                    !tbrFullScrn_->isHidden(), rebarVisible());
}

void WindowChrome::setWindowMode(bool theater, int mode) {
    Module1& m = module1();
    const int current = currentMode();
    const WindowModes::Transition t = modes_.request(theater, mode, current);
    if (t.target < 0) return;
    if (t.remember) {
        rememberedSide_ = sidePanelVisible();
        rememberedStatus_ = statusBarVisible();
    }
    switch (t.target) {
        case WindowModes::Normal:
        case WindowModes::Maximised:
            theater_ = false;
            if (m.libraryObject)
                m.libraryObject->regWrite(m.userKey, QStringLiteral("WindowState"), 0, 4);
            if (t.target == WindowModes::Normal) {
                w_.showNormal();
                saveWindowPosition(false);
            } else {
                w_.showMaximized();
            }
            tbrFullScrn_->hide();
            w_.tbrMain_->setPressed(QStringLiteral("FullScreen"), false);
            w_.cReBar1_->setVisible(w_.cReBar1_->anyBandVisible());
            if (sidePanel_) setSidePanelVisible(rememberedSide_);
            setStatusBarShown(rememberedStatus_);
            w_.cReBar1_->relayout();
            break;
        case WindowModes::FullScreen:
            theater_ = false;
            w_.showFullScreen();
            setStatusBarShown(false);
            w_.cReBar1_->hide();
            tbrFullScrn_->show();
            tbrFullScrn_->raise();
            w_.tbrMain_->setPressed(QStringLiteral("FullScreen"), true);
            break;
        case WindowModes::Theater:
            theater_ = true;
            w_.showFullScreen();
            setStatusBarShown(false);
            if (sidePanel_) setSidePanelVisible(false);
            w_.cReBar1_->hide();
            tbrFullScrn_->hide();
            break;
        case WindowModes::Minimised:
            w_.showMinimized();
            break;
        default:
            break;
    }
    layoutWindow();
}

void WindowChrome::saveWindowPosition(bool save) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib) return;
    const double t = tpp();
    if (save) {
        if (w_.isMinimized()) return;
        if (w_.isMaximized() || w_.isFullScreen()) {
            lib->regWrite(m.userKey, QStringLiteral("WindowState"), 1, 4);
            return;
        }
        lib->regWrite(m.userKey, QStringLiteral("WindowState"), 0, 4);
        const QRect twips(int(std::lround(w_.x() * t)), int(std::lround(w_.y() * t)),
                          int(std::lround(w_.width() * t)), int(std::lround(w_.height() * t)));
        lib->regWrite(m.userKey, QStringLiteral("WindowPos"), WindowPlacement::format(twips));
        return;
    }
    const QScreen* screen = w_.screen() ? w_.screen() : QGuiApplication::primaryScreen();
    const QSize screenPx = screen ? screen->geometry().size() : QSize(1024, 768);
    QList<QPoint> others;
    for (frmBrowser* other : frmBrowser::loadedWindows()) {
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
        w_.move(pixels(p.rect.left()), pixels(p.rect.top()));
        w_.resize(pixels(p.rect.width()), pixels(p.rect.height()));
        moving_ = false;
    }
    w_.setWindowState(p.maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

void WindowChrome::windowMoved() {
    if (!restoringSettings && tbrFullScrn_ && tbrFullScrn_->isHidden() && !theater_ &&
        w_.isVisible() && !w_.isMinimized()) {
        saveWindowPosition(true);
    }
    if (w_.isVisible()) restoringSettings = false;
}

// ---- page requests -----------------------------------------------------------------------

void WindowChrome::featureChange(int kind, bool value) {
    using tw::platform::cBrowser;
    switch (kind) {
        case cBrowser::featFullScreen:
            setWindowMode(false, value ? WindowModes::FullScreen : WindowModes::Minimised);
            break;
        case cBrowser::featTheaterMode:
            setWindowMode(true, value ? WindowModes::Theater : WindowModes::Minimised);
            break;
        case cBrowser::featMenuBar:
            if (bandVisible(QStringLiteral("Menubar")) != value) {
                setItemChecked(QStringLiteral("MenuBar"), value);
                setBandVisible(QStringLiteral("Menubar"), value);
            }
            break;
        case cBrowser::featToolBars:
            for (int band : {int(ToolbarState::Toolbar), int(ToolbarState::Address),
                             int(ToolbarState::Links)}) {
                if (bandVisible(ToolbarState::bandKey(band)) != value) {
                    setItemChecked(ToolbarState::bandItem(band), value);
                    setBandVisible(ToolbarState::bandKey(band), value);
                }
            }
            layoutWindow();
            break;
        case cBrowser::featStatusBar:
            setStatusBarShown(value);
            layoutWindow();
            break;
        case cBrowser::featResizable: {
            Qt::WindowFlags flags = w_.windowFlags();
            flags.setFlag(Qt::WindowMinimizeButtonHint, value);
            flags.setFlag(Qt::WindowMaximizeButtonHint, value);
            const bool shown = w_.isVisible();
            w_.setWindowFlags(flags);
            if (shown) w_.show();
            if (w_.web1_) w_.web1_->setResizable(value);
            break;
        }
        default:
            break;
    }
}

void WindowChrome::windowSetRect(int left, int top, int width, int height) {
    w_.setWindowState(Qt::WindowNoState);
    const int distance = w_.web1_ ? w_.web1_->mapTo(&w_, QPoint(0, 0)).y() : 0;
    const int rebar = rebarVisible() ? w_.cReBar1_->height() : 0;
    moving_ = true;
    w_.move(left, top);
    w_.resize(std::max(1, width), std::max(1, height - distance + rebar));
    moving_ = false;
    layoutWindow();
}

// ---- links bar -----------------------------------------------------------------------------

void WindowChrome::buildLinksBar(bool rebuild) {
    Module1& m = module1();
    LinksList& ll = linksList();
    ll.currentLinksFile = ll.defaultLinksFile;
    if (ll.links.size() < 2 || ll.links.at(1).name.isEmpty()) {
        ll.links.clear();
        if (!ll.currentLinksFile.isEmpty() && m.libraryObject) {
            LinksFile file = linksFile();
            LinksFile::ReadStatus status = LinksFile::ReadStatus::Read;
            file.readLinks(ll.links, ll.currentLinksFile, &status);
            if (status == LinksFile::ReadStatus::WrongType) {
                Dialogs::instance().messageBox(LinksFile::invalidDefaultMessage(),
                                               tw::platform::vbInformation, kTitle, &w_);
                file.forgetInvalidDefault(ll, m.userKey);
            }
        }
    }
    if (rebuild || linksBuilt_) tbrLinks_->removeAll();
    if (!linksBuilt_) {
        tbrLinks_->setTextMode(cToolbar::linksMode);
        tbrLinks_->setBackground(marble_);
        linksBuilt_ = true;
    }
    bool any = false;
    for (int i = 1; i < ll.links.size(); ++i) {
        const LinkRecord& link = ll.links.at(i);
        if (link.name.isEmpty()) continue;
        tbrLinks_->addButton(link.address, link.name, link.tooltip, cToolbar::styleNormal,
                             linkIcon_);
        any = true;
    }
    // Keeps the bar's height when there is nothing to show.
    if (!any) tbrLinks_->addButton(QString(), QStringLiteral(" "), QString());
    tbrLinks_->relayout();
    if (rebuild) w_.cReBar1_->relayout();
}

void WindowChrome::reloadLinksBar() {
    linksList().links.clear();
    buildLinksBar(true);
}

QList<LinkRecord> WindowChrome::linksFromBar() const {
    QList<LinkRecord> out;
    for (int i = 0; i < tbrLinks_->buttonCount(); ++i) {
        const QString caption = tbrLinks_->captionAt(i);
        // The placeholder's blank is no link.
        if (caption.trimmed().isEmpty()) continue;
        const QString key = tbrLinks_->key(i);
        out.append(LinkRecord{caption, key, tbrLinks_->tooltip(key)});
    }
    return out;
}

void WindowChrome::tbrLinks_ChevronClick(int x, int y) {
    tw::platform::cMenu popup;
    for (int i = 0; i < tbrLinks_->buttonCount(); ++i) {
        if (tbrLinks_->fitsAt(i) || tbrLinks_->captionAt(i).trimmed().isEmpty()) continue;
        popup.addItem(tbrLinks_->captionAt(i), tbrLinks_->key(i), i);
    }
    if (popup.count() == 0) return;
    const int chosen = popup.popup(0, x, y);
    if (chosen > 0) tbrLinks_->pressAt(popup.itemData(chosen));
}

void WindowChrome::tbrLinks_ButtonHover(int index) {
    const QString address = tbrLinks_->key(index);
    w_.setStatusPanelText(2, isInternalCommand(address)
                                 ? QStringLiteral("Tidewake ::: : : :  : . . .    .")
                                 : address);
}

void WindowChrome::offerAsDefault(const QString& file) {
    Module1& m = module1();
    LinksList& ll = linksList();
    if (file.compare(ll.defaultLinksFile, Qt::CaseInsensitive) == 0) return;
    if (Dialogs::instance().messageBox(
            QStringLiteral("Use this Link file as your\nDefault Link file?"), tw::platform::vbYesNo,
            kTitle, &w_) != tw::platform::vbYes) {
        return;
    }
    ll.defaultLinksFile = file;
    ll.currentLinksFile = file;
    if (m.libraryObject)
        m.libraryObject->regWrite(m.userKey, QStringLiteral("User Links File"), file, 1);
}

bool WindowChrome::writeLinks(const QList<LinkRecord>& links, const QString& givenPath,
                              bool encrypted, bool askWhenNoFile) {
    LinksList& ll = linksList();
    QString path = givenPath;
    bool alternate = false;
    if (path.isEmpty()) {
        if (askWhenNoFile && Dialogs::instance().messageBox(
                                 QStringLiteral("You don't have a Link file loaded.\nWould you "
                                                "like to save this Link in\na Link file?"),
                                 tw::platform::vbYesNo | tw::platform::vbQuestion, kTitle,
                                 &w_) != tw::platform::vbYes) {
            return false;
        }
        const QString extension = encrypted ? QStringLiteral("qdf4s") : QStringLiteral("qdf4");
        const QString filter =
            encrypted
                ? QStringLiteral("Encrypted Link Files (*.qdf4s)|*.qdf4s|All Files (*.*)|*.*|")
                : QStringLiteral("Link Files (*.qdf4)|*.qdf4|All Files (*.*)|*.*|");
        path = Dialogs::instance().saveFileName(QStringLiteral("Save to Link File As..."),
                                                QString(), qtFilter(filter), &w_);
        if (path.isEmpty()) return false;
        if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)) {
            Dialogs::instance().messageBox(
                QStringLiteral("Your Links file will be saved with the default extension\n") +
                    (encrypted ? QStringLiteral("for Tidewake Encrypted Links (.qdf4s).")
                               : QStringLiteral("for Tidewake Links (.qdf4).")),
                tw::platform::vbOKOnly, kTitle, &w_);
            path += QLatin1Char('.') + extension;
        }
        offerAsDefault(path);
        alternate = !ll.defaultLinksFile.isEmpty() &&
                    path.compare(ll.defaultLinksFile, Qt::CaseInsensitive) != 0;
    }
    if (encrypted && path.endsWith(QLatin1Char('s'))) path.chop(1);
    QString written;
    return linksFile().writeLinks(links, path, encrypted, alternate, &written) ==
           LinksFile::WriteStatus::Written;
}

void WindowChrome::addToLinks() {
    Module1& m = module1();
    LinksList& ll = linksList();
    QString address = w_.currentAddress();
    QString check = address;
    if (!isValidPageUrl(check, 0, m.blankPage)) {
        Dialogs::instance().messageBox(QStringLiteral("This URL cannot be added to the Links bar."),
                                       tw::platform::vbInformation, kTitle, &w_);
        return;
    }
    const QFontMetricsF metrics(w_.font());
    const double t = tpp();
    const QString title = w_.web1_ ? w_.web1_->LocationName() : QString();
    const LinkRecord link = LinkNaming::newLink(
        title, address, [&](const QString& text) { return metrics.horizontalAdvance(text) * t; });
    // The file is changed under its lock, from what it holds now: a newer file written by
    // another browser process keeps its links.
    bool saved = false;
    const QString path = ll.currentLinksFile.isEmpty() ? ll.defaultLinksFile : ll.currentLinksFile;
    if (!path.isEmpty()) saved = linksFile().addLinkToFile(path, link);
    if (!saved) {
        QList<LinkRecord> list{LinkRecord{}};
        list += linksFromBar();
        list.append(link);
        saved = writeLinks(list, path.endsWith(QLatin1Char('s')) ? QString() : path, false, true);
    }
    ll.links.clear();
    if (!saved) {
        Dialogs::instance().messageBox(
            QStringLiteral("An error occurred while attempting to Customize\nyour Links. They will "
                           "not be updated."),
            tw::platform::vbOKOnly, kErrorTitle, &w_);
        return;
    }
    WindowMessages::broadcastLinks();
    ll.links.clear();
}

void WindowChrome::customiseLinks() {
    auto* editor = new frmLinkEditor(*this, &w_);
    editor->exec();
    const bool ok = editor->result() == QLatin1String("ok");
    delete editor;
    if (ok) WindowMessages::broadcastLinks();
    linksList().links.clear();
}

}  // namespace tw::browser
