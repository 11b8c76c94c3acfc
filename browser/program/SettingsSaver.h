#pragma once

namespace tw::browser {

class frmBrowser;

// Writes the per-window settings when a window closes and removes the temporary files.
void saveSettings(frmBrowser* window, bool force);

}  // namespace tw::browser
