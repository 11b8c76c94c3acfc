#pragma once
// The back and forward history of a window's main view as its toolbar shows it: the pages of
// the Back and Forward drop-downs (menu groups "tbBackButton" and "tbForwardButton"), the two
// buttons' state and tooltips, and what a choice from a toolbar drop-down does. The part owns
// the back/forward list; the window lends its menu, its navigation toolbar, the target its
// choices go to and what it asks of the window.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "browser/navigation/BackForwardList.h"

namespace tw::platform {
class cBrowser;
class cMenu;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class CommandTarget;

class HistoryGroups : public QObject {
    Q_OBJECT
public:
    struct Window {
        std::function<tw::platform::cBrowser*()> view;
        // A page's title fitted into a drop-down's width.
        std::function<QString(const QString&)> shortenCaption;
        // The failed address a reload goes back to, forgotten once taken (empty for none).
        std::function<QString()> takeFailedAddress;
    };

    HistoryGroups(QObject& parent, tw::platform::cMenu& menu, tw::platform::cToolbar& toolbar,
                  CommandTarget& target, Window window);

    const BackForwardList& backForward() const { return backForward_; }
    // A completed navigation of the main view.
    void updateBackForward(const QString& address, const QString& title);
    // A choice from the drop-down of `button` (Back, Forward, Search, Reload, Print).
    void toolbarDropdown(const QString& button, const QString& itemAddress,
                         const QString& itemCaption = QString());

private:
    void fillHistoryGroup(const QString& groupKey, const QString& itemKey,
                          const QList<BackForwardList::Entry>& part);

    tw::platform::cMenu& hvn_;
    tw::platform::cToolbar& tbrMain_;
    CommandTarget& target_;
    Window window_;
    BackForwardList backForward_;
};

}  // namespace tw::browser
