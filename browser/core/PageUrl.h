#pragma once
// Whether an address is a real page worth recording.
#include <QString>

namespace tw::browser {

// Mode 0: the plain test (rejected non-pages are emptied); mode 1: after a completed
// navigation (an error page's address becomes the address that failed); mode 2: also
// rejects local folders. `address` is trimmed in place.
bool isValidPageUrl(QString& address, int mode, const QString& blankPage);

}  // namespace tw::browser
