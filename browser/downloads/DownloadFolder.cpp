/*
 * Picks the XDG DOWNLOAD folder, or Downloads under the home directory when that is empty, without
 * creating it here.
 */
#include "browser/downloads/DownloadFolder.h"

#include <QDir>

#include "platform/desktop/XdgUserDir.h"

namespace tw::browser {

QString DownloadFolder::path() {
    const QString folder = tw::platform::XdgUserDir::folder(QStringLiteral("DOWNLOAD"));
    return folder.isEmpty() ? QDir::homePath() + QStringLiteral("/Downloads") : folder;
}

}  // namespace tw::browser
