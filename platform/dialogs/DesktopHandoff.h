#pragma once
// What the programs and the library hand over to the desktop: an address that the user's
// own program for it opens (a "mailto:" address goes to the mail program). Shared like the
// dialogs service, so a test can record every hand-over instead of starting programs.
#include <QUrl>

#include "platform/dialogs/DialogsExport.h"

namespace tw::platform {

class TW_DIALOGS_EXPORT DesktopHandoff {
public:
    virtual ~DesktopHandoff() = default;

    // The process-wide service; the desktop's own unless a test installed another.
    static DesktopHandoff& instance();
    // Installs `handoff` (not owned); nullptr restores the desktop's own.
    static void install(DesktopHandoff* handoff);

    // True when the desktop took the address over.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Hands addresses to the desktop (its own services, else xdg-open). An address whose scheme
// the desktop names no program for is refused, so the caller can tell the user.
class TW_DIALOGS_EXPORT QtDesktopHandoff : public DesktopHandoff {
public:
    bool openUrl(const QUrl& url) override;
};

}  // namespace tw::platform
