#include "platform/dialogs/DesktopHandoff.h"

#include <QDesktopServices>

namespace tw::platform {

namespace {
DesktopHandoff* installed = nullptr;
}

DesktopHandoff& DesktopHandoff::instance() {
    static QtDesktopHandoff desktop;
    return installed ? *installed : desktop;
}

void DesktopHandoff::install(DesktopHandoff* handoff) { installed = handoff; }

bool QtDesktopHandoff::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace tw::platform
