#pragma once
// Asks the windows of another process to close, the way a window manager does when the user
// clicks a window's close box (the WM_DELETE_WINDOW protocol of X11), and nothing more: the
// program may ask the user about unsaved work, or decline. Only its main windows are asked;
// a dialog it shows (a "Save changes?" question) is left to the user.
//
// The request goes to the X server named by DISPLAY. Programs running under XWayland are
// reached the same way. A native Wayland program has no window that another client can
// address (the compositor alone may ask a toplevel to close), so it is not asked and keeps
// running; without DISPLAY nothing is done at all.
#include <QtGlobal>

namespace tw::platform {

class WindowCloser {
public:
    // True when at least one window of `pid` was asked to close. Returns once the requests
    // are with the X server; it never waits for the program.
    static bool closeWindowsOf(qint64 pid);
};

}  // namespace tw::platform
