/*
 * Answers each query by reading the system anew: the only state is the paths in sources_, so two
 * calls can differ when a drive is mounted between them. Report queries go through readReport to a
 * parser and copy its fields out. Drive queries look the root up in a freshly read mount table or
 * ask statvfs about it, and take labels and serial numbers from the volume links. Drives and
 * DriveDetails start from driveRoots and put the single-drive queries together for each root.
 */
#include "library/sysinfo/SysInfo.h"

#include <pwd.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <limits>

#include "library/sysinfo/DriveReport.h"
#include "library/sysinfo/KeyboardInfo.h"
#include "library/sysinfo/MemoryStatus.h"
#include "library/sysinfo/MountTable.h"
#include "library/sysinfo/ProcessorInfo.h"
#include "library/sysinfo/SysInfoFormat.h"
#include "library/sysinfo/VolumeId.h"
#include "library/sysinfo/WindowsVersion.h"

namespace tw::library {

namespace {

// The system's reports have no size of their own, so they are read to their end; a bound
// keeps a strange file from filling the memory.
constexpr qint64 kReportLimit = 4 * 1024 * 1024;
// The keyboard type code of an enhanced (101 or 102 key) keyboard.
constexpr int kEnhancedKeyboard = 4;

// A report that cannot be opened gives the same empty bytes as an empty one, so the parsers need
// no error path of their own.
QByteArray readReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.read(kReportLimit);
}

// Only the upper end is bounded: 3,000,000,000 becomes 2,147,483,647, where a plain cast would
// turn it negative.
qint32 saturated(qint64 value) {
    return value > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max()
                                                      : qint32(value);
}

// On false, `out` holds nothing to rely on. statvfs takes any path, so `root` need not be a mount
// point itself.
bool fileSystemOf(const QString& root, struct statvfs& out) {
    if (root.isEmpty()) return false;
    return ::statvfs(QFile::encodeName(root).constData(), &out) == 0;
}

}  // namespace

QStringList SysInfo::driveRoots() const {
    const QString sysBlock = sources_.sysBlock;
    // The table is read once and handed over with two tests, one for removable devices and one for
    // existing folders. The first test refers to the local sysBlock and so is valid only while
    // this method runs.
    return DriveList::roots(
        MountTable::read(sources_.mounts),
        [&sysBlock](const QString& device) {
            return DriveList::isRemovableDevice(device, sysBlock);
        },
        [](const QString& path) { return QFileInfo(path).isDir(); });
}

bool SysInfo::driveSpace(const QString& root, qint64& total, qint64& free) {
    struct statvfs fs {};
    if (!fileSystemOf(root, fs)) return false;
    // POSIX counts blocks in f_frsize units; f_bsize stands in when that is 0. With 1,000 blocks
    // of 4,096 bytes the total is 4,096,000. The counts are widened to 64 bits before multiplying.
    const quint64 unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    total = qint64(quint64(fs.f_blocks) * unit);
    free = qint64(quint64(fs.f_bavail) * unit);
    return true;
}

void SysInfo::DriveInfo(const QString& root, qint32& total, qint32& free) {
    qint64 bigTotal = 0;
    qint64 bigFree = 0;
    if (!driveSpace(root, bigTotal, bigFree)) {
        total = 0;
        free = 0;
        return;
    }
    total = saturated(bigTotal);
    free = saturated(bigFree);
}

// Adds to the counters without clearing them, so the caller must set them to 0 first. A root whose
// type matches none of the five, for instance one unmounted since driveRoots listed it, is not
// counted.
void SysInfo::Drives(qint16& removable, qint16& fixed, qint16& cd, qint16& ram,
                     qint16& network) const {
    for (const QString& root : driveRoots()) {
        const QString type = DriveType(root);
        if (type == DriveList::DriveType(DriveList::Removable))
            ++removable;
        else if (type == DriveList::DriveType(DriveList::Fixed))
            ++fixed;
        else if (type == DriveList::DriveType(DriveList::CdRom))
            ++cd;
        else if (type == DriveList::DriveType(DriveList::RamDisk))
            ++ram;
        else if (type == DriveList::DriveType(DriveList::Network))
            ++network;
    }
}

QString SysInfo::DriveType(const QString& root) const {
    // find returns a pointer to an entry of this list, so the list must stay in a local for as
    // long as the pointer is used.
    const QList<MountTable::Mount> mounts = MountTable::read(sources_.mounts);
    const MountTable::Mount* mount = MountTable::find(mounts, root);
    if (!mount) return QString();
    return DriveList::DriveType(
        DriveList::kindOf(*mount, DriveList::isRemovableDevice(mount->device, sources_.sysBlock)));
}

void SysInfo::FreeMemory(quint8& percentUsed, qint32& totalRam, qint32& freeRam,
                         qint32& totalVirtual, qint32& freeVirtual) const {
    // All five figures come from one reading of the report, so they belong to the same moment.
    const MemoryStatus status = MemoryStatus::parse(readReport(sources_.meminfo));
    percentUsed = status.percentUsed;
    totalRam = status.totalRam;
    freeRam = status.freeRam;
    totalVirtual = status.totalVirtual;
    freeVirtual = status.freeVirtual;
}

quint8 SysInfo::FunctionKeys() const {
    return KeyboardInfo::parse(readReport(sources_.inputDevices)).functionKeys;
}

QString SysInfo::KeyboardType() const {
    // Only the presence of a keyboard is taken from the report: one that is found is given the
    // enhanced type code, otherwise the code is 0.
    const bool found = KeyboardInfo::parse(readReport(sources_.inputDevices)).found;
    return KeyboardInfo::typeName(found ? kEnhancedKeyboard : 0);
}

void SysInfo::SystemInfo(QString& processor, qint32& count, qint32& activeMask) const {
    const ProcessorInfo info = ProcessorInfo::parse(readReport(sources_.cpuinfo));
    processor = ProcessorInfo::processorName(info.type);
    count = info.count;
    quint32 mask = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Process id 0 means the calling thread, so the mask shows the processors it may run on, which
    // can be fewer than `count`. Processors 0 and 2 give 1 + 4 = 5. Those from 32 on have no bit
    // here, processor 31 makes the result negative, and a failed call leaves 0.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < 32; ++cpu) {
            if (CPU_ISSET(cpu, &set)) mask |= 1u << cpu;
        }
    }
    activeMask = qint32(mask);
}

QString SysInfo::ComputerName() {
    char buffer[260] = {};
    // The last byte is kept out of the call and stays 0, so the text is terminated even if a long
    // name is cut.
    if (gethostname(buffer, sizeof buffer - 1) != 0) return QString();
    return SysInfoFormat::cleanApiString(QString::fromLocal8Bit(buffer));
}

QString SysInfo::UserName() {
    // The entry lies in storage that a later passwd query may overwrite, so the name is copied
    // into a QString at once.
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_name) return QString();
    return SysInfoFormat::cleanApiString(QString::fromLocal8Bit(entry->pw_name).left(259));
}

QString SysInfo::SerialNumber(const QString& root) const {
    const QList<MountTable::Mount> mounts = MountTable::read(sources_.mounts);
    if (const MountTable::Mount* mount = MountTable::find(mounts, root)) {
        quint32 serial = 0;
        // A device without a link gives an empty name, which serialFromUuid refuses, and the query
        // goes on to the file system's id below.
        if (VolumeId::serialFromUuid(VolumeId::nameFor(mount->device, sources_.byUuid), serial)) {
            return SysInfoFormat::serialNumber(serial);
        }
    }
    // Volumes without an identifier of their own: the file system's id.
    struct statvfs fs {};
    if (!fileSystemOf(root, fs)) return QStringLiteral("0000-0000");
    // Only the low 32 bits of the id fit the "1A2B-3C4D" form.
    return SysInfoFormat::serialNumber(quint32(fs.f_fsid & 0xFFFFFFFFu));
}

QString SysInfo::VolumeLabel(const QString& root) const {
    const QList<MountTable::Mount> mounts = MountTable::read(sources_.mounts);
    const MountTable::Mount* mount = MountTable::find(mounts, root);
    if (!mount) return QString();
    const QString label =
        SysInfoFormat::cleanApiString(VolumeId::nameFor(mount->device, sources_.byLabel));
    // The two cases stay apart for the caller: an empty result means nothing is mounted at `root`,
    // "NoName" means a mounted volume without a label.
    return label.isEmpty() ? QStringLiteral("NoName") : label;
}

QString SysInfo::WinVer(qint32* major, qint32* minor) {
    int kernelMajor = 0;
    int kernelMinor = 0;
    utsname names{};
    const bool known =
        uname(&names) == 0 &&
        WindowsVersion::kernelNumbers(QString::fromLatin1(names.release), kernelMajor, kernelMinor);
    // Either pointer may be null when the caller does not want that number. The name does not
    // depend on the numbers, since kOther always gives "Windows".
    if (major) *major = known ? kernelMajor : 0;
    if (minor) *minor = known ? kernelMinor : 0;
    return WindowsVersion::name(WindowsVersion::kOther, kernelMajor, kernelMinor);
}

QString SysInfo::DriveDetails() const {
    QString report;
    for (const QString& root : driveRoots()) {
        DriveReport::Drive drive;
        drive.root = root;
        drive.type = DriveType(root);
        // driveSpace must run first, because it fills the total tested after it. A drive that
        // cannot be read or reports no size, such as a pseudo file system, gets no label or serial
        // lookup and is reported with total 0.
        if (driveSpace(root, drive.total, drive.free) && drive.total != 0) {
            drive.label = VolumeLabel(root);
            drive.serial = SerialNumber(root);
        } else {
            drive.total = 0;
        }
        report += DriveReport::block(drive);
    }
    return report;
}

}  // namespace tw::library
