#pragma once
// The main window's modes and the way between them. The window keeps the mode it left last;
// leaving full screen goes back to the maximised window only when that is where it came
// from, leaving theater mode goes back to whatever came before.
namespace tw::browser {

class WindowModes {
public:
    enum Mode { Normal = 0, FullScreen = 1, Theater = 2, Minimised = 3, Maximised = 4 };

    // The mode a window is in, from what it shows.
    static int currentMode(bool minimised, bool maximised, bool fullScreenToolbarVisible,
                           bool rebarVisible);

    struct Transition {
        int target = -1;        // -1: nothing to do
        bool remember = false;  // keep the side panel's and status bar's visibility
    };
    // `mode` -1 toggles full screen (theater false) or theater mode (theater true). A
    // transition updates the previous mode.
    Transition request(bool theater, int mode, int current);

    int previous() const { return previous_; }

private:
    int previous_ = Normal;
};

}  // namespace tw::browser
