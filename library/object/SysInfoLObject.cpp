/*
 * Answers system queries by passing each on to one of three places: static SysInfo functions, the
 * SysInfo object kept in system_, or SystemFolders for the temporary and system directories.
 * Multi-value results travel back through the caller's reference parameters, which the callee
 * fills directly. The Windows folder query is the exception and is answered here without a call.
 * No method depends on another having run before.
 */
#include "library/object/SysInfoLObject.h"

#include "library/sysinfo/SystemFolders.h"

namespace tw::library {

void SysInfoLObject::DriveInfo(const QString& strRoot, qint32& lngTotalSpace,
                               qint32& lngFreeSpace) {
    SysInfo::DriveInfo(strRoot, lngTotalSpace, lngFreeSpace);
}

void SysInfoLObject::Drives(qint16& intRemovable, qint16& intNotRemovable, qint16& intCD,
                            qint16& intRAM, qint16& intNetwork) {
    system_.Drives(intRemovable, intNotRemovable, intCD, intRAM, intNetwork);
}

QString SysInfoLObject::DriveType(const QString& strRoot) { return system_.DriveType(strRoot); }

void SysInfoLObject::FreeMemory(quint8& btePercentUsed, qint32& lngTotalRam, qint32& lngFreeRam,
                                qint32& tVirt, qint32& aVirt) {
    system_.FreeMemory(btePercentUsed, lngTotalRam, lngFreeRam, tVirt, aVirt);
}

// The result is returned as the SysInfo member gives it, with no conversion to a wider type here.
quint8 SysInfoLObject::FunctionKeys() { return system_.FunctionKeys(); }

QString SysInfoLObject::KeyboardType() { return system_.KeyboardType(); }

void SysInfoLObject::SystemInfo(QString& strProcessor, qint32& lngNumOfProcessors,
                                qint32& lngActiveProcessor) {
    system_.SystemInfo(strProcessor, lngNumOfProcessors, lngActiveProcessor);
}

QString SysInfoLObject::TempDir() { return SystemFolders::TempDir(); }

QString SysInfoLObject::SysDir() { return SystemFolders::SysDir(); }

QString SysInfoLObject::ComputerName() { return SysInfo::ComputerName(); }

QString SysInfoLObject::UserName() { return SysInfo::UserName(); }

QString SysInfoLObject::SerialNumber(const QString& strRoot) {
    return system_.SerialNumber(strRoot);
}

QString SysInfoLObject::VolumeLabel(const QString& strRoot) { return system_.VolumeLabel(strRoot); }

// This system has no Windows folder.
QString SysInfoLObject::WinDir() { return QString(); }

// Both pointers are handed on as they come, so any handling of null outputs has to be in
// SysInfo::WinVer.
QString SysInfoLObject::WinVer(qint32* intMajor, qint32* intMinor) {
    return SysInfo::WinVer(intMajor, intMinor);
}

QString SysInfoLObject::DriveDetails() { return system_.DriveDetails(); }

}  // namespace tw::library
