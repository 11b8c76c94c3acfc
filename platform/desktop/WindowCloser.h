#pragma once
// Asks the windows of another process to close, the way a window manager does when the user
// clicks a window's close box (the WM_DELETE_WINDOW protocol of X11). On a desktop without
// X11 no window is found, and the caller falls back to ending the process.
#include <QtGlobal>

namespace tw::platform {

class WindowCloser {
public:
    // True when at least one window of `pid` was asked to close.
    static bool closeWindowsOf(qint64 pid);
};

}  // namespace tw::platform
