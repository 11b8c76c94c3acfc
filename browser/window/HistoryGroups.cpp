/*
 * Keeps the back and forward pages in a list of its own and mirrors them into the toolbar.
 * updateBackForward feeds a finished navigation to that list, then refills both drop-down groups
 * and sets the two buttons from its parts, so list, menus and buttons change together.
 * toolbarDropdown is the way back: it turns a choice from a drop-down into a navigation, a refresh
 * or a print. Both catch standard exceptions and report them instead of passing them to the
 * caller.
 */
#include "browser/window/HistoryGroups.h"

#include "browser/commands/CommandTarget.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/RuntimeError.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/webview/cBrowser.h"

namespace tw::browser {

using tw::platform::cBrowser;

HistoryGroups::HistoryGroups(QObject& parent, tw::platform::cMenu& menu,
                             tw::platform::cToolbar& toolbar, CommandTarget& target, Window window)
    : QObject(&parent),
      hvn_(menu),
      tbrMain_(toolbar),
      target_(target),
      window_(std::move(window)) {}

// Old entries go before new ones come, so an empty part leaves the group empty. The address
// travels as the item's help text, where the toolbar's drop-down handler reads it back.
void HistoryGroups::fillHistoryGroup(const QString& groupKey, const QString& itemKey,
                                     const QList<BackForwardList::Entry>& part) {
    const int group = hvn_.indexOfKey(groupKey);
    for (int child : hvn_.children(group)) hvn_.removeByKey(hvn_.key(child));
    for (const BackForwardList::Entry& entry : part) {
        // An entry without an address ends the fill, so later entries are not listed either.
        if (entry.address.isEmpty()) break;
        hvn_.addItem(entry.title, entry.address, 0, group, -1, false, true, itemKey);
    }
}

void HistoryGroups::updateBackForward(const QString& address, const QString& rawTitle) {
    try {
        // A page without a title is listed under its address.
        const QString title = window_.shortenCaption(rawTitle.isEmpty() ? address : rawTitle);
        // The list takes the page first, because the parts and tooltips read below come from it.
        backForward_.update(address, title);
        fillHistoryGroup(QStringLiteral("tbBackButton"), QStringLiteral("TBBack"),
                         backForward_.backPart());
        fillHistoryGroup(QStringLiteral("tbForwardButton"), QStringLiteral("TBForward"),
                         backForward_.forwardPart());
        const bool canBack = !backForward_.backPart().isEmpty();
        const bool canForward = !backForward_.forwardPart().isEmpty();
        tbrMain_.setEnabled(QStringLiteral("Back"), canBack);
        tbrMain_.setTooltip(QStringLiteral("Back"), backForward_.backTooltip());
        tbrMain_.setEnabled(QStringLiteral("Forward"), canForward);
        tbrMain_.setTooltip(QStringLiteral("Forward"), backForward_.forwardTooltip());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("002B"), RuntimeError::from(e));
    }
}

void HistoryGroups::toolbarDropdown(const QString& button, const QString& itemAddress,
                                    const QString& itemCaption) {
    try {
        cBrowser* web = window_.view();
        if (button == QLatin1String("Back") || button == QLatin1String("Forward") ||
            button == QLatin1String("Search")) {
            target_.navigate(itemAddress);
        } else if (button == QLatin1String("Reload")) {
            // A failed address wins over the chosen caption: the view is refreshed only when there
            // is none to go back to.
            if (const QString failed = window_.takeFailedAddress(); !failed.isEmpty()) {
                target_.navigate(failed);
            } else if (itemCaption == QLatin1String("Full Refresh")) {
                web->Refresh(cBrowser::REFRESH_COMPLETELY);
            } else if (itemCaption == QLatin1String("Refresh if Expired")) {
                web->Refresh(cBrowser::REFRESH_IFEXPIRED);
            }
        } else if (button == QLatin1String("Print")) {
            web->ExecWB(cBrowser::OLECMDID_PRINT, 2);
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("002C"), RuntimeError::from(e));
    }
}

}  // namespace tw::browser
