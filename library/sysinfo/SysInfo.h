#pragma once
// The system-information queries over the system's own reports: the mount table and
// statvfs for drives, the memory, processor and input-device reports, the volume links,
// uname, the host name and the user's passwd entry. The report files can be others than
// the system's, so the rules can be checked on fixed examples.
#include <QString>
#include <QtGlobal>

#include "library/sysinfo/DriveList.h"

namespace tw::library {

class SysInfo {
public:
    struct Sources {
        QString mounts = QStringLiteral("/proc/self/mounts");
        QString meminfo = QStringLiteral("/proc/meminfo");
        QString cpuinfo = QStringLiteral("/proc/cpuinfo");
        QString inputDevices = QStringLiteral("/proc/bus/input/devices");
        QString byLabel = QStringLiteral("/dev/disk/by-label");
        QString byUuid = QStringLiteral("/dev/disk/by-uuid");
        QString sysBlock = QStringLiteral("/sys/class/block");
    };

    SysInfo() = default;
    explicit SysInfo(Sources sources) : sources_(std::move(sources)) {}

    // The drives' roots, in mount order.
    QStringList driveRoots() const;
    // Total and free (available to this user) bytes of the file system holding `root`;
    // false when the system cannot say.
    static bool driveSpace(const QString& root, qint64& total, qint64& free);
    // As driveSpace, in 32 bits: a size beyond 2,147,483,647 bytes stays at that number;
    // both 0 when the system cannot say.
    static void DriveInfo(const QString& root, qint32& total, qint32& free);

    void Drives(qint16& removable, qint16& fixed, qint16& cd, qint16& ram, qint16& network) const;
    QString DriveType(const QString& root) const;
    void FreeMemory(quint8& percentUsed, qint32& totalRam, qint32& freeRam, qint32& totalVirtual,
                    qint32& freeVirtual) const;
    quint8 FunctionKeys() const;
    QString KeyboardType() const;
    void SystemInfo(QString& processor, qint32& count, qint32& activeMask) const;
    static QString ComputerName();
    static QString UserName();
    QString SerialNumber(const QString& root) const;
    QString VolumeLabel(const QString& root) const;
    static QString WinVer(qint32* major, qint32* minor);
    QString DriveDetails() const;

private:
    Sources sources_;
};

}  // namespace tw::library
