#pragma once
// What the menu rules ask of a window: the page, the engine's command status and which
// parts of the chrome are showing.
#include <QString>

namespace tw::browser {

class MenuState {
public:
    virtual ~MenuState() = default;
    // The engine's status flags for a page command; the enabled bit is 2.
    virtual int engineCommandStatus(int command) const = 0;
    // The editing commands in query mode, which also honour the address box's focus.
    virtual bool editCommandAvailable(int command) const = 0;
    // The current address is a real page (not a built-in, blank or error page).
    virtual bool isRealPage() const = 0;
    virtual bool documentLoaded() const = 0;
    virtual bool bookmarkListEmpty() const = 0;
    // Takes the library's global offline state into the web view, then reads the view's flag.
    virtual void syncOffline() = 0;
    virtual bool offline() const = 0;
    virtual bool logoVisible() const = 0;
    virtual bool statusBarVisible() const = 0;
    virtual bool sidePanelVisible() const = 0;
    virtual bool miniPanelVisible() const = 0;
    // The navigation toolbar's availability test for a button key.
    virtual bool toolbarCommandAvailable(const QString& key) const = 0;
};

}  // namespace tw::browser
