/*
 * Declares the concrete class behind the SysInfoL interface. The overrides translate interface
 * calls into calls on the SysInfo and SystemFolders code, so callers depend on the abstract type
 * alone. The one piece of state is a SysInfo object owned by value.
 */
#pragma once
// The system-information object handed out by tw30plus_CreateSysInfoL.
#include "library/sysinfo/SysInfo.h"
#include "tw30plus/SysInfoL.h"

namespace tw::library {

class SysInfoLObject : public SysInfoL {
public:
    void DriveInfo(const QString& strRoot, qint32& lngTotalSpace, qint32& lngFreeSpace) override;
    void Drives(qint16& intRemovable, qint16& intNotRemovable, qint16& intCD, qint16& intRAM,
                qint16& intNetwork) override;
    QString DriveType(const QString& strRoot) override;
    void FreeMemory(quint8& btePercentUsed, qint32& lngTotalRam, qint32& lngFreeRam, qint32& tVirt,
                    qint32& aVirt) override;
    quint8 FunctionKeys() override;
    QString KeyboardType() override;
    void SystemInfo(QString& strProcessor, qint32& lngNumOfProcessors,
                    qint32& lngActiveProcessor) override;
    QString TempDir() override;
    QString SysDir() override;
    QString ComputerName() override;
    QString UserName() override;
    QString SerialNumber(const QString& strRoot) override;
    QString VolumeLabel(const QString& strRoot) override;
    QString WinDir() override;
    QString WinVer(qint32* intMajor, qint32* intMinor) override;
    QString DriveDetails() override;

private:
    // Lives exactly as long as this object. The static SysInfo and SystemFolders calls bypass it,
    // so state added to it would not reach those.
    SysInfo system_;
};

}  // namespace tw::library
