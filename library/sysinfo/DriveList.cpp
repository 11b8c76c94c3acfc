/*
 * Picks from a table of mounts those a user would call drives, and puts a kind and its wording to
 * them. roots drops system folders, mounts whose kind is Unknown and mount points that are not
 * directories. It gets the removable and directory checks as functions from its caller, while
 * isRemovableDevice answers the first of these from a folder of block device descriptions.
 */
#include "library/sysinfo/DriveList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw::library {

namespace {

const QStringList kNetworkTypes = {
    QStringLiteral("nfs"),   QStringLiteral("nfs4"),           QStringLiteral("cifs"),
    QStringLiteral("smb3"),  QStringLiteral("smbfs"),          QStringLiteral("ncpfs"),
    QStringLiteral("afs"),   QStringLiteral("ceph"),           QStringLiteral("glusterfs"),
    QStringLiteral("9p"),    QStringLiteral("fuse.sshfs"),     QStringLiteral("fuse.davfs2"),
    QStringLiteral("davfs"), QStringLiteral("fuse.glusterfs"), QStringLiteral("fuse.rclone")};
const QStringList kOpticalTypes = {QStringLiteral("iso9660"), QStringLiteral("udf")};
const QStringList kMemoryTypes = {QStringLiteral("tmpfs"), QStringLiteral("ramfs")};
// File systems on local storage whose source names no block device.
const QStringList kLocalPoolTypes = {QStringLiteral("overlay"), QStringLiteral("zfs"),
                                     QStringLiteral("bcachefs")};
const QStringList kSystemFolders = {QStringLiteral("/proc"), QStringLiteral("/sys"),
                                    QStringLiteral("/dev"), QStringLiteral("/run")};

bool isSystemPlace(const QString& mountPoint) {
    // Desktops mount removable media below /run/media.
    if (mountPoint.startsWith(QLatin1String("/run/media/"))) return false;
    for (const QString& folder : kSystemFolders) {
        // The added slash limits the match to whole folder names: "/dev/shm" lies below "/dev",
        // but "/development" does not.
        if (mountPoint == folder || mountPoint.startsWith(folder + QLatin1Char('/'))) return true;
    }
    return false;
}

// A file that cannot be opened gives an empty string, which isRemovableDevice takes as not
// removable.
QString readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.readLine(64)).trimmed();
}

}  // namespace

QString DriveList::DriveType(int kind) {
    switch (kind) {
        case Removable:
            return QStringLiteral("Removable drive");
        case Fixed:
            return QStringLiteral("Fixed drive");
        case Network:
            return QStringLiteral("Network drive");
        case CdRom:
            return QStringLiteral("CD-ROM drive");
        case RamDisk:
            return QStringLiteral("RAM-disk");
        default:
            return QString();
    }
}

// The order decides. The type is looked at before the device, so a disc mounted from /dev/sr0 as
// iso9660 is CdRom and not Fixed. The removable flag counts only for sources below /dev/.
DriveList::Kind DriveList::kindOf(const MountTable::Mount& mount, bool removable) {
    const QString type = mount.type.toLower();
    if (kNetworkTypes.contains(type)) return Network;
    if (kOpticalTypes.contains(type)) return CdRom;
    if (kMemoryTypes.contains(type)) return RamDisk;
    if (mount.device.startsWith(QLatin1String("/dev/"))) return removable ? Removable : Fixed;
    if (kLocalPoolTypes.contains(type)) return Fixed;
    return Unknown;
}

// points and drive are parallel lists: entry i of drive tells whether points[i] is listed. Both
// must grow together.
QStringList DriveList::roots(const QList<MountTable::Mount>& mounts, const IsRemovable& removable,
                             const IsDirectory& isDirectory) {
    QStringList points;
    QList<bool> drive;
    for (const MountTable::Mount& mount : mounts) {
        QString point = mount.mountPoint;
        if (!point.startsWith(QLatin1Char('/'))) continue;
        while (point.size() > 1 && point.endsWith(QLatin1Char('/'))) point.chop(1);
        const bool isDrive = !isSystemPlace(point) &&
                             kindOf(mount, removable(mount.device)) != Unknown &&
                             isDirectory(point);
        const qsizetype seen = points.indexOf(point);
        if (seen >= 0) {
            // The later mount decides even when it is no drive: a disk at /mnt/a covered by a
            // mount of unknown kind drops out. The point keeps the place of its first mount.
            drive[seen] = isDrive;
        } else {
            points << point;
            drive << isDrive;
        }
    }
    QStringList result;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!drive.at(i)) continue;
        const QString& point = points.at(i);
        // The root folder already ends in a slash; "/home" becomes "/home/".
        result << (point == QLatin1String("/") ? point : point + QLatin1Char('/'));
    }
    return result;
}

bool DriveList::isRemovableDevice(const QString& device, const QString& sysBlock) {
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // /dev/disk/by-label/x or /dev/mapper/x name the kernel's device through a link.
    const QString real = QFileInfo(device).canonicalFilePath();
    // When the path cannot be resolved, the last part of the device name itself is used.
    const QString name = QFileInfo(real.isEmpty() ? device : real).fileName();
    // An empty name would point at sysBlock itself, and ".." above it.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) return false;
    const QString entry = sysBlock + QLatin1Char('/') + name;
    QString disk = QFileInfo(entry).canonicalFilePath();
    if (disk.isEmpty()) return false;
    // Entries there are links. sda1 resolves to a folder inside that of sda and has a "partition"
    // file, so one step up leads to the disk, which holds the "removable" flag.
    if (QFileInfo::exists(disk + QStringLiteral("/partition"))) disk = QFileInfo(disk).path();
    return readFirstLine(disk + QStringLiteral("/removable")) == QLatin1String("1");
}

}  // namespace tw::library
