#pragma once
// The user's work-offline switch. It is kept in the settings, so every browser process of
// the user shares it, and every web view of this process follows it the moment it changes,
// the pages it already shows included (a view's requests ask the view's state one by one).
namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class OfflineState {
public:
    // Whether the user works offline now, as stored; online while the library is not there.
    static bool isOffline();
    // The user's switch (or the online offer's yes): stored, taken by every view of this
    // process at once and told to the other processes, whose views follow too.
    static void setOffline(bool offline);
    // Every view takes the stored switch: another process changed it, or a window looks.
    static void follow();
    // A new view takes the switch now and follows it from then on, until it is gone.
    static void add(tw::platform::cBrowser& view);
};

}  // namespace tw::browser
