#pragma once
// The machine's drives: the mounted file systems a user keeps files on, each with its kind
// ("Fixed drive", "Network drive", ...). Kernel and run-time file systems (/proc, /sys,
// /dev, /run) are no drives; a drive's root is its mount point with a closing "/".
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "library/sysinfo/MountTable.h"

namespace tw::library {

class DriveList {
public:
    // The system's drive type codes.
    enum Kind { Unknown = 0, Removable = 2, Fixed = 3, Network = 4, CdRom = 5, RamDisk = 6 };

    // "Removable drive", "Fixed drive", "Network drive", "CD-ROM drive", "RAM-disk", or "".
    static QString DriveType(int kind);
    // The kind of a mount; `removable` says whether its device is a removable disk.
    static Kind kindOf(const MountTable::Mount& mount, bool removable);

    using IsRemovable = std::function<bool(const QString& device)>;
    using IsDirectory = std::function<bool(const QString& path)>;
    // The roots of the drives in mount order. A mount point covered by a later mount is
    // listed once, with the later mount; a mount over a single file is no drive.
    static QStringList roots(const QList<MountTable::Mount>& mounts, const IsRemovable& removable,
                             const IsDirectory& isDirectory);

    // Whether `device` is a removable disk, by the block devices' descriptions in
    // `sysBlock` (/sys/class/block): a partition takes its disk's answer.
    static bool isRemovableDevice(const QString& device, const QString& sysBlock);
};

}  // namespace tw::library
