#include "library/object/SysInfoLObject.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>

namespace tw::library {

namespace {

// System texts lose surrounding blanks and anything from a NUL on.
QString cleanApiString(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype nul = trimmed.indexOf(QChar(0));
    return nul < 0 ? trimmed : trimmed.left(nul);
}

}  // namespace

void SysInfoLObject::DriveInfo(const QString&, qint32& lngTotalSpace, qint32& lngFreeSpace) {
    lngTotalSpace = 0;
    lngFreeSpace = 0;
}

// Counters are only ever raised, and nothing is counted yet.
void SysInfoLObject::Drives(qint16&, qint16&, qint16&, qint16&, qint16&) {}

QString SysInfoLObject::DriveType(const QString&) { return QString(); }

void SysInfoLObject::FreeMemory(quint8&, qint32&, qint32&, qint32&, qint32&) {}

quint8 SysInfoLObject::FunctionKeys() { return 0; }

QString SysInfoLObject::KeyboardType() { return QString(); }

void SysInfoLObject::SystemInfo(QString&, qint32&, qint32&) {}

QString SysInfoLObject::TempDir() {
    QString folder = cleanApiString(QDir::tempPath());
    if (folder.isEmpty()) return QString();
    if (!folder.endsWith(QChar('/'))) folder += QChar('/');
    return folder;
}

QString SysInfoLObject::SysDir() { return QString(); }

QString SysInfoLObject::ComputerName() {
    char buffer[260] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0) return QString();
    return cleanApiString(QString::fromLocal8Bit(buffer));
}

QString SysInfoLObject::UserName() {
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_name) return QString();
    return cleanApiString(QString::fromLocal8Bit(entry->pw_name).left(259));
}

QString SysInfoLObject::SerialNumber(const QString&) { return QStringLiteral("0000-0000"); }

QString SysInfoLObject::VolumeLabel(const QString&) { return QString(); }

QString SysInfoLObject::WinDir() { return QString(); }

QString SysInfoLObject::WinVer(qint32* intMajor, qint32* intMinor) {
    if (intMajor) *intMajor = 0;
    if (intMinor) *intMinor = 0;
    return QStringLiteral("Windows");
}

QString SysInfoLObject::DriveDetails() { return QString(); }

}  // namespace tw::library
