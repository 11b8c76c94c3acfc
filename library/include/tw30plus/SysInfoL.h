/*
 * Abstract interface through which programs query the machine without linking to the implementing
 * class. Calls with several results fill the caller's reference arguments, and the others return
 * their value.
 */
#pragma once
// Public interface of libtw30plus.so: system information.
#include <QString>
#include <QtGlobal>

class SysInfoL {
public:
    // Virtual, so that deleting the object from tw30plus_CreateSysInfoL through this type runs the
    // implementing class's destructor.
    virtual ~SysInfoL() = default;

    // The declaration order from here on fixes the virtual table that already built programs call
    // through, so reordering or inserting operations breaks them.
    virtual void DriveInfo(const QString& strRoot, qint32& lngTotalSpace, qint32& lngFreeSpace) = 0;
    virtual void Drives(qint16& intRemovable, qint16& intNotRemovable, qint16& intCD,
                        qint16& intRAM, qint16& intNetwork) = 0;
    virtual QString DriveType(const QString& strRoot) = 0;
    virtual void FreeMemory(quint8& btePercentUsed, qint32& lngTotalRam, qint32& lngFreeRam,
                            qint32& tVirt, qint32& aVirt) = 0;
    virtual quint8 FunctionKeys() = 0;
    virtual QString KeyboardType() = 0;
    virtual void SystemInfo(QString& strProcessor, qint32& lngNumOfProcessors,
                            qint32& lngActiveProcessor) = 0;
    virtual QString TempDir() = 0;
    virtual QString SysDir() = 0;
    virtual QString ComputerName() = 0;
    virtual QString UserName() = 0;
    virtual QString SerialNumber(const QString& strRoot) = 0;
    virtual QString VolumeLabel(const QString& strRoot) = 0;
    virtual QString WinDir() = 0;
    virtual QString WinVer(qint32* intMajor = nullptr, qint32* intMinor = nullptr) = 0;
    virtual QString DriveDetails() = 0;
};
