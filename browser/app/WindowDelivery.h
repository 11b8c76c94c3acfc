#pragma once
// What the windows of this process do on a message between windows: reload the bookmarks
// menu, the links bar or the history, take the options again, close or minimise.
namespace tw::browser {

class frmBrowser;

class WindowDelivery {
public:
    // A window's load: registers the messages and attaches the window to them. Its close
    // detaches it again. (The window's moves are watched by its chrome.)
    static void subscribe(frmBrowser* window);
    static void unsubscribe(frmBrowser* window);
    static bool isSubscribed(const frmBrowser* window);
};

}  // namespace tw::browser
