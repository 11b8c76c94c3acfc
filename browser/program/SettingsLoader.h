#pragma once
// Reads the current profile's settings into the program-wide state at the first window's
// start, and records the installation's versions.
#include <QString>

namespace tw::browser {

// Fills module1() from the settings tree. False when the program must end (the
// "not properly installed" case, after its message).
bool loadSettings();
void loadUrlKeys();
QString getUserAgent();

// Built-in addresses used when the library's URL table has none.
QString fallbackMainSiteUrl();
QString fallbackHomeSiteUrl();
QString fallbackSearchSiteUrl();

}  // namespace tw::browser
