#include "platform/dialogs/DesktopHandoff.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "platform/desktop/UrlHandlerName.h"

namespace tw::platform {

namespace {
DesktopHandoff* installed = nullptr;
}

DesktopHandoff& DesktopHandoff::instance() {
    static QtDesktopHandoff desktop;
    return installed ? *installed : desktop;
}

void DesktopHandoff::install(DesktopHandoff* handoff) { installed = handoff; }

bool QtDesktopHandoff::openUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    // Without a program for the scheme the address would vanish without a word.
    if (!url.isLocalFile() && UrlHandlerName::forScheme(url.scheme()).isEmpty()) return false;
    if (QDesktopServices::openUrl(url)) return true;
    // Sessions whose platform has no desktop services of its own still have xdg-open.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() &&
           QProcess::startDetached(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tw::platform
