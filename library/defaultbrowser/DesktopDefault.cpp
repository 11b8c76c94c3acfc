/*
 * Makes the browser the desktop's default by writing its launcher and then naming that launcher in
 * the user's MIME lists, and tests both halves again later. The launcher path, its id and the list
 * of types come from DesktopLauncher, so writing and testing agree on them.
 */
#include "library/defaultbrowser/DesktopDefault.h"

#include <QFile>

#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/MimeAppsList.h"

namespace tw::library {

using tw::platform::DesktopLauncher;
using tw::platform::MimeAppsList;

namespace {

// The Exec value of the launcher's [Desktop Entry] group, as written in the file.
QString launcherExec(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // An Exec line in another group, such as an action's, is passed over; "Exec=foo %u" yields
        // "foo %u".
        if (inEntry && line.startsWith(QLatin1String("Exec="))) return line.mid(5).trimmed();
    }
    return QString();
}

}  // namespace

QString DesktopDefault::launcherPath() { return DesktopLauncher::defaultPath(); }

bool DesktopDefault::makeDefault(const QString& browser) {
    // The launcher goes first, so a failed write leaves the lists untouched and never pointing at
    // a launcher that was not written.
    if (!DesktopLauncher::write(launcherPath(), browser, DesktopLauncher::iconFor(browser),
                                nullptr)) {
        return false;
    }
    return MimeAppsList::setUserDefault(DesktopLauncher::desktopId(), DesktopLauncher::mimeTypes());
}

bool DesktopDefault::namedDefault() {
    for (const QString& type : DesktopLauncher::mimeTypes()) {
        if (MimeAppsList::userDefault(type) != DesktopLauncher::desktopId()) return false;
    }
    return true;
}

bool DesktopDefault::isDefault(const QString& browser) {
    return namedDefault() && launcherExec(launcherPath()) == DesktopLauncher::execValue(browser);
}

}  // namespace tw::library
