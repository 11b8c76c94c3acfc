/*
 * Drives the main toolbar from a plan: applyPlan rebuilds the buttons and asks commandAvailable
 * for the state of those that are not check buttons. A press arrives in tbrMain_ButtonClick, which
 * acts on the window, the chrome or the menu, or emits a signal for panels kept elsewhere. Buttons
 * that do not fit are offered by tbrMain_ChevronClick in a temporary menu, whose choice is sent
 * back through the same press or menu click. The menu and the main menu may be null, so the
 * handlers test them before use. setUp has to run before applyPlan, since it supplies the icon and
 * makes the logo a child of the bar.
 */
#include "browser/window/NavigationToolbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>

#include "browser/commands/BrowserWindow.h"
#include "browser/menus/MainMenu.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "browser/toolbars/ToolbarButtons.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cToolbar;

// The chrome is the QObject parent and so deletes this part; the bar, the logo and the menus are
// borrowed and must outlive their use here.
NavigationToolbar::NavigationToolbar(BrowserWindow& window, WindowChrome& chrome,
                                     tw::platform::cToolbar& bar, QLabel& logo,
                                     tw::platform::cMenu* menu, MainMenu* mainMenu)
    : QObject(&chrome),
      window_(window),
      w_(window.mainWindow()),
      chrome_(chrome),
      tbrMain_(&bar),
      imgAni1_(&logo),
      hvn_(menu),
      mainMenu_(mainMenu) {}

// Call this once: a second call would connect the bar's signals again and run each handler twice
// per press. Giving the logo a new parent also hides it, and it stays hidden until applyPlan or
// setLogoShown shows it.
void NavigationToolbar::setUp(const QPixmap& background, const QIcon& buttonIcon) {
    buttonIcon_ = buttonIcon;
    tbrMain_->setBackground(background);
    tbrMain_->setIconSize(QSize(24, 24));
    // Snug buttons, as a browser toolbar has them.
    tbrMain_->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 2px; margin: 0px; }"));
    // The logo keeps the toolbar's right end; buttons that do not fit go behind the chevron.
    imgAni1_->setParent(tbrMain_);
    // The filter on the bar catches its resizes, which must move the logo; the one on the logo
    // catches clicks, as a plain QLabel has no click signal.
    tbrMain_->installEventFilter(this);
    imgAni1_->setScaledContents(true);
    imgAni1_->setCursor(Qt::PointingHandCursor);
    imgAni1_->installEventFilter(this);
    connect(tbrMain_, &cToolbar::ButtonClick, this, &NavigationToolbar::tbrMain_ButtonClick);
    connect(tbrMain_, &cToolbar::ButtonDropDown, this, &NavigationToolbar::tbrMain_ButtonDropDown);
    connect(tbrMain_, &cToolbar::ChevronClick, this, &NavigationToolbar::tbrMain_ChevronClick);
}

void NavigationToolbar::placeLogo(int width, int height) {
    imgAni1_->setFixedSize(width, height);
    positionLogo();
}

// Reserves room for the logo as a right margin and centres it vertically. With a bar of 800 by 40
// and a logo of 60 by 30, the margin is 66 and the logo sits at x 737, y 5, which leaves 3 pixels
// on either side of it. A hidden logo reserves nothing.
void NavigationToolbar::positionLogo() {
    QLabel* logo = imgAni1_;
    // isHidden tells only of an explicit hide, so the margin is right even before the window
    // itself is on screen; isVisible would be false then.
    const bool shown = !logo->isHidden();
    tbrMain_->setContentsMargins(0, 0, shown ? logo->width() + 6 : 0, 0);
    logo->move(tbrMain_->width() - logo->width() - 3,
               std::max(0, (tbrMain_->height() - logo->height()) / 2));
    // Buttons added later are siblings of the logo and could cover it, so it is brought to the
    // front.
    logo->raise();
}

void NavigationToolbar::applyPlan(const ToolbarState::Plan& plan) {
    placeLogo(plan.logoWidth, plan.logoHeight);
    tbrMain_->setTextMode(plan.textMode);
    tbrMain_->setTooltipsShown(plan.tooltips);
    imgAni1_->setVisible(plan.logo);
    // The margin depends on whether the logo shows, which placeLogo could not yet know, so it is
    // worked out again.
    positionLogo();

    // The buttons are built anew, so pressed and enabled states and tooltips are lost here and
    // must be set again below.
    tbrMain_->removeAll();
    const QList<ToolbarButton>& table = ToolbarButtons::table();
    for (int slot : plan.shownSlots) {
        // Slots count from 1 and the table from 0: slot 1 is the table's first button. A slot
        // outside the table is not caught here.
        const ToolbarButton& b = table.at(slot - 1);
        tbrMain_->addButton(b.key, b.caption, b.tooltip, b.style,
                            b.style == ToolbarButton::Separator ? QIcon() : buttonIcon_);
        if (b.key == QLatin1String("FullScreen")) {
            // The check buttons take their pressed state from what is on screen or from
            // miniVisible_, and are not disabled.
            tbrMain_->setPressed(b.key, !chrome_.tbrFullScrn()->isHidden());
        } else if (b.key == QLatin1String("MiniBrowser")) {
            tbrMain_->setPressed(b.key, miniVisible_);
        } else if (b.key == QLatin1String("DizUzar")) {
            tbrMain_->setPressed(b.key, chrome_.sidePanelVisible());
        } else if (b.style != ToolbarButton::Separator) {
            tbrMain_->setEnabled(b.key, commandAvailable(b.key));
        }
    }
    // Back and forward keep the page list's tooltips.
    const BackForwardList& list = window_.backForward();
    // An empty part leaves the tooltip from the button table in place.
    if (!list.backPart().isEmpty())
        tbrMain_->setTooltip(QStringLiteral("Back"), list.backTooltip());
    if (!list.forwardPart().isEmpty())
        tbrMain_->setTooltip(QStringLiteral("Forward"), list.forwardTooltip());
    tbrMain_->setEqualWidth(plan.equalWidth);
}

bool NavigationToolbar::logoShown() const { return !imgAni1_->isHidden(); }

void NavigationToolbar::setLogoShown(bool on) {
    imgAni1_->setVisible(on);
    positionLogo();
    // The margin has changed, so the bar must lay out its buttons again for the new room.
    tbrMain_->relayout();
}

// For check buttons the answer is the pressed state; a key not named here counts as available.
bool NavigationToolbar::commandAvailable(const QString& key) const {
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        tw::platform::cMenu* hvn = hvn_;
        // Without a menu the group is 0, and the test of group below then keeps the null menu from
        // being used.
        const int group = !hvn        ? 0
                          : mainMenu_ ? mainMenu_->dropDownGroup(key)
                                      : hvn->indexOfKey(key == QLatin1String("Back")
                                                            ? QStringLiteral("tbBackButton")
                                                            : QStringLiteral("tbForwardButton"));
        return group > 0 && hvn->childCount(group) > 0;
    }
    if (key == QLatin1String("Stop")) return window_.web1() && window_.web1()->Busy();
    if (key == QLatin1String("Print") || key == QLatin1String("Translate!")) {
        // A copy of the address is handed over, so the window's own address stays out of the
        // check.
        QString address = window_.currentAddress();
        return isValidPageUrl(address, 0, module1().blankPage);
    }
    if (key == QLatin1String("FullScreen")) return !chrome_.tbrFullScrn()->isHidden();
    if (key == QLatin1String("MiniBrowser")) return miniVisible_;
    if (key == QLatin1String("DizUzar")) return chrome_.sidePanelVisible();
    return true;
}

// No miniBrowserToggled is emitted, as the panel is already hidden and needs no telling.
void NavigationToolbar::releaseMiniBrowser() {
    miniVisible_ = false;
    tbrMain_->setPressed(QStringLiteral("MiniBrowser"), false);
}

// ---- toolbar events ----------------------------------------------------------------------

void NavigationToolbar::tbrMain_ButtonClick(const QString& key) {
    Module1& m = module1();
    tw::platform::cBrowser* web = window_.web1();
    tw::platform::cMenu* hvn = hvn_;
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        // The first entry of the part is the target, and the address is opened as a navigation of
        // the window rather than by a step in the view's own history.
        const auto part = key == QLatin1String("Back") ? window_.backForward().backPart()
                                                       : window_.backForward().forwardPart();
        if (!part.isEmpty() && !part.front().address.isEmpty())
            window_.navigate(part.front().address);
    } else if (key == QLatin1String("Stop")) {
        if (web) web->Stop();
        // The window is put at rest even when there is no view to stop.
        window_.atRest();
    } else if (key == QLatin1String("Reload")) {
        // After a failed load the address that failed is opened again, as a refresh would act on
        // what the view holds now.
        if (const QString failed = window_.takeLastFailedUrl(); !failed.isEmpty()) {
            window_.navigate(failed);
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
        // A stored page counts only with more than three characters after trimming: " ab " leaves
        // two and falls back to goHomePage, as does a missing library object, while "abcd" is
        // used.
        home = home.trimmed();
        window_.navigate(home.size() > 3 ? home : m.goHomePage);
    } else if (key == QLatin1String("Search")) {
        window_.navigate(m.searchSiteUrl);
    } else if (key == QLatin1String("Print")) {
        if (hvn) hvn->fireClick(hvn->indexOfKey(QStringLiteral("00Print")));
    } else if (key == QLatin1String("FullScreen")) {
        chrome_.setWindowMode(false, -1);
    } else if (key == QLatin1String("History")) {
        // The menu's own history item is preferred; without it the request goes out as a signal.
        if (hvn && hvn->indexOfKey(QStringLiteral("04History")) > 0) {
            hvn->fireClick(hvn->indexOfKey(QStringLiteral("04History")));
        } else {
            emit historyPanelRequested();
        }
    } else if (key == QLatin1String("Translate!")) {
        const int from = hvn ? hvn->indexOfKey(QStringLiteral("0Afrom English")) : 0;
        if (from > 0) {
            const QRect r = tbrMain_->screenRect(key);
            // The popup opens at the button's lower left corner and only returns the choice;
            // fireClick then runs it.
            const int chosen = hvn->popup(from, r.left(), r.bottom());
            if (chosen > 0) hvn->fireClick(chosen);
        }
    } else if (key == QLatin1String("MiniBrowser")) {
        // The flag is the state that counts: it is flipped first, then the button and the
        // listeners are brought in line with it.
        miniVisible_ = !miniVisible_;
        tbrMain_->setPressed(key, miniVisible_);
        emit miniBrowserToggled(miniVisible_);
    } else if (key == QLatin1String("DizUzar")) {
        // The button has already flipped when its click arrives, so the panel follows the button.
        // The signal comes last, so listeners find the panel already switched.
        chrome_.setSidePanelVisible(tbrMain_->pressed(key));
        emit sidePanelButtonClicked(tbrMain_->pressed(key));
    }
}

void NavigationToolbar::tbrMain_ButtonDropDown(const QString& key, int x, int y) {
    tw::platform::cMenu* hvn = hvn_;
    if (!hvn) return;
    int group = 0;
    if (mainMenu_) {
        group = mainMenu_->dropDownGroup(key);
    } else if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        group = hvn->indexOfKey(key == QLatin1String("Back") ? QStringLiteral("tbBackButton")
                                                             : QStringLiteral("tbForwardButton"));
    }
    if (group <= 0) return;
    const int chosen = hvn->popup(group, x, y);
    if (chosen <= 0) return;
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        // History items carry their address as help text, and that is what the window is asked to
        // open; other groups run the chosen item's own click.
        window_.toolbarDropdown(key, hvn->helpText(chosen), QString());
    } else {
        hvn->fireClick(chosen);
    }
}

// Collects the buttons that do not fit, separators left out, into a menu that lives as long as
// this call. Caption, tooltip, pressed and enabled state are copied, and the button's key goes
// along so that the choice can be traced back.
void NavigationToolbar::tbrMain_ChevronClick(int x, int y) {
    cToolbar* bar = tbrMain_;
    tw::platform::cMenu popup;
    tw::platform::cMenu* hvn = hvn_;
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
    // An item with a parent is one of the copied translation entries: its key finds the original
    // in the main menu, which runs it. Top-level items stand for buttons.
    if (popup.parentOf(chosen) != 0) {
        if (hvn) hvn->fireClick(hvn->indexOfKey(key));
        return;
    }
    // Pressing a check button flips it, so its handler sees the new state.
    bar->press(key);
}

bool NavigationToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgAni1_ && event->type() == QEvent::MouseButtonRelease) {
        Module1& m = module1();
        if (m.libraryObject) {
            m.libraryObject->DisplayMessage(kAppCaption + QStringLiteral(" build ") + m.appVersion);
        }
        // The release is consumed, even when there is no library object to show the build message.
        return true;
    }
    // The bar still gets its resize event; only the logo's place is updated on the way.
    if (watched == tbrMain_ && event->type() == QEvent::Resize) positionLogo();
    return QObject::eventFilter(watched, event);
}

}  // namespace tw::browser
