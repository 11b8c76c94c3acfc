#pragma once
// A browser window as its parts see it (menus, panels, dialogs, the bookmarks menu): what
// commands act on, and the few things of the window a part may use. The window itself is
// assembled above them and implements this.
#include <QVariant>

#include "browser/commands/CommandTarget.h"
#include "browser/navigation/BackForwardList.h"

class QComboBox;
class QMainWindow;

namespace tw::platform {
class cBrowser;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class BrowserWindow : public CommandTarget {
public:
    virtual QMainWindow& mainWindow() = 0;
    virtual tw::platform::cBrowser* web1() const = 0;
    virtual QComboBox* cboAddress() const = 0;
    virtual double twipsPerPixel() const = 0;
    // Status bar panels count from 1, as the handlers name them.
    virtual QString statusPanelText(int panel) const = 0;
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // Another view of the window (the side panel's) began or ended a load: the busy
    // animation runs while it loads, and stops when the main view is at rest too.
    virtual void runBusyAnimation(bool on) = 0;
    // A short word in the status bar's main panel, fitted into it.
    virtual void showStatusNote(const QString& text) = 0;

    // The main view is loading a page.
    virtual bool isLoading() const = 0;
    // What Back and Forward lead to.
    virtual const BackForwardList& backForward() const = 0;
    // The address of the last failed navigation, which a reload goes back to once.
    virtual const QString& lastFailedUrl() const = 0;
    virtual QString takeLastFailedUrl() = 0;
    // Two pixels in twips, the gap the layout keeps.
    virtual qint32 twoPixelsTwips() const = 0;
    // Tests or runs an editing or page command; `result` tells whether it was available.
    virtual void runEngineCommand(int command, const QVariant& option, bool execute,
                                  bool& result) = 0;
    // A choice from a toolbar button's drop-down list.
    virtual void toolbarDropdown(const QString& button, const QString& itemAddress,
                                 const QString& itemCaption) = 0;
    virtual tw::platform::cToolbar* tbrMain() const = 0;
    virtual bool logoVisible() const = 0;
    virtual bool sidePanelVisible() const = 0;
    virtual bool miniBrowserVisible() const = 0;
    // File -> New Window: a blank window the user asked for, which pop-up rules never stop.
    virtual void openBlankWindow() = 0;
    // File -> Open: the open-location dialog.
    virtual void openLocation() = 0;
};

}  // namespace tw::browser
