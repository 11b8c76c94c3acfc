#pragma once
// What internal commands act on: the main window that carries them out.
#include <QString>

namespace tw::browser {

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void navigate(const QString& address) = 0;
    virtual QString currentAddress() const = 0;
    virtual void goingTo() = 0;
    virtual void atRest() = 0;
    // Puts the web view's current address back into the address box.
    virtual void restoreAddressBox() = 0;
    // Presses the Back button when it is enabled.
    virtual void pressBack() = 0;
    virtual void refresh(int level) = 0;
    virtual void redraw() = 0;
    // The side panel; a window without one ignores these.
    virtual void showInSidePanel(const QString& address, const QString& title, const QString& label,
                                 const QString& style) = 0;
    virtual void hideSidePanel() = 0;
    virtual void activateSideView(int view) = 0;
    // Adds the current page to the bookmarks, asking first when `prompt`.
    virtual void addCurrentPageToBookmarks(bool prompt) = 0;
    virtual void openMessageWindow() = 0;
};

}  // namespace tw::browser
