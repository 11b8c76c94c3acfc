#pragma once
// Whether an address is a real page worth recording.
#include <QString>

namespace tw::browser {

// Mode 0: the plain test (rejected non-pages are emptied); mode 1: after a completed
// navigation (an error page's address becomes the address that failed); mode 2: also
// rejects local folders. `address` is trimmed in place.
bool isValidPageUrl(QString& address, int mode, const QString& blankPage);

// Whether `address` is one of the library's error pages, which the web view shows in place of
// a page that failed, with the failed address after a "#".
bool isLibraryErrorPage(const QString& address);

// What the address box shows for `address`: the failed address for a library error page,
// otherwise the address itself.
QString shownAddress(const QString& address);

}  // namespace tw::browser
