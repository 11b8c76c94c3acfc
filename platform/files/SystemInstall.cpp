/*
 * Recognises a shared program folder by a regular file with the marker's name in it; an empty name
 * never matches.
 */
#include "platform/files/SystemInstall.h"

#include <QFileInfo>

namespace tw::platform {

QString SystemInstall::markerName() { return QStringLiteral("system-install"); }

bool SystemInstall::isSystemFolder(const QString& programFolder) {
    if (programFolder.isEmpty()) return false;
    return QFileInfo(programFolder + QLatin1Char('/') + markerName()).isFile();
}

}  // namespace tw::platform
