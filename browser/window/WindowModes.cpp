/*
 * Derives the window's mode from what it shows and picks the target of a mode change from the mode
 * left last.
 */
#include "browser/window/WindowModes.h"

namespace tw::browser {

int WindowModes::currentMode(bool minimised, bool maximised, bool fullScreenToolbarVisible,
                             bool rebarVisible) {
    if (minimised) return Minimised;
    if (!maximised) return Normal;
    if (fullScreenToolbarVisible) return FullScreen;
    return rebarVisible ? Maximised : Theater;
}

WindowModes::Transition WindowModes::request(bool theater, int mode, int current) {
    Transition t;
    if (mode > -1) {
        if (mode == current) return t;
        t.target = mode == Minimised ? previous_ : mode;
    } else if (theater) {
        t.target = current == Theater ? previous_ : Theater;
    } else if (current == FullScreen) {
        // Theater, then full screen, then a toggle ends in Normal, not back in Theater.
        t.target = previous_ == Maximised ? Maximised : Normal;
    } else {
        t.target = FullScreen;
    }
    t.remember = current == Normal || current == Maximised;
    // Stored last because the targets above still read the older mode.
    previous_ = current;
    return t;
}

}  // namespace tw::browser
