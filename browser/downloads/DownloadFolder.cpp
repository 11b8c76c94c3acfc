#include "browser/downloads/DownloadFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/desktop/XdgUserDir.h"

namespace tw::browser {

QString DownloadFolder::path() {
    QString folder = tw::platform::XdgUserDir::folder(QStringLiteral("DOWNLOAD"));
    // Without a download folder of its own the desktop names the home folder.
    if (folder.isEmpty() || QDir(folder) == QDir::home())
        folder = QDir::homePath() + QStringLiteral("/Downloads");
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

}  // namespace tw::browser
