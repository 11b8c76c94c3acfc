#pragma once
// The user's work-offline switch. It is shared by every browser process of the user, so a
// window that goes offline keeps working offline across its next navigations, and the
// other windows follow at theirs.
class TidewakeL;

namespace tw::browser {

void setGlobalOffline(TidewakeL& library, bool offline);

}  // namespace tw::browser
