/*
 * Checks the system information classes in two ways: parsers and formatters get literal texts and
 * numbers, while SysInfo runs on a made-up device tree and on the live system. SysInfoFixture
 * writes that tree into a temporary folder and passes its paths in SysInfo::Sources; its tests
 * write the mount table first and then build SysInfo. The drive report joins the mount table, the
 * label and identifier links and the block folders into one text. Figures that differ between
 * machines are compared with a second live reading or only held to bounds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "library/sysinfo/DriveList.h"
#include "library/sysinfo/DriveReport.h"
#include "library/sysinfo/KeyboardInfo.h"
#include "library/sysinfo/MemoryStatus.h"
#include "library/sysinfo/MountTable.h"
#include "library/sysinfo/ProcessorInfo.h"
#include "library/sysinfo/SysInfo.h"
#include "library/sysinfo/SysInfoFormat.h"
#include "library/sysinfo/SystemFolders.h"
#include "library/sysinfo/VolumeId.h"
#include "library/sysinfo/WindowsVersion.h"

using namespace tw::library;

namespace {

TEST(SysInfoFormatting, ThousandsSeparators) {
    // The last case is the smallest qint64, which has no positive counterpart: code that negated
    // the number before grouping its digits would overflow there.
    const struct {
        qint64 number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {512110190592, "512,110,190,592"},
        {-1234, "-1,234"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(SysInfoFormat::formatThousands(c.number), c.text);
}

TEST(SysInfoFormatting, SerialNumberKeepsLeadingZeros) {
    EXPECT_EQ(SysInfoFormat::serialNumber(0x1A2B3C4D), "1A2B-3C4D");
    // The first half is 0A2B, which plain hexadecimal output would shorten to A2B; both halves are
    // padded to four digits.
    EXPECT_EQ(SysInfoFormat::serialNumber(0x0A2B3C4D), "0A2B-3C4D");
    EXPECT_EQ(SysInfoFormat::serialNumber(0), "0000-0000");
    EXPECT_EQ(SysInfoFormat::serialNumber(0xffffffff), "FFFF-FFFF");
}

TEST(SysInfoFormatting, TextsAreCleanedAndFoldersClosed) {
    // The text ends at the first NUL, as in a fixed-size buffer, and the outer blanks go: the junk
    // behind the NUL is dropped and the two leading spaces are trimmed.
    EXPECT_EQ(SysInfoFormat::cleanApiString(QString("  host") + QChar(0) + "junk "), "host");
    EXPECT_EQ(SysInfoFormat::folder("/tmp"), "/tmp/");
    EXPECT_EQ(SysInfoFormat::folder("/tmp/"), "/tmp/");  // no second one
    // An empty name stays empty. Adding the separator here would turn an unknown folder into the
    // root.
    EXPECT_EQ(SysInfoFormat::folder(""), "");
    EXPECT_TRUE(SystemFolders::SysDir().endsWith('/'));
    EXPECT_TRUE(SystemFolders::TempDir().endsWith('/'));
}

TEST(SysInfoTables, VolumeSerialFromIdentifier) {
    const struct {
        const char* uuid;
        bool ok;
        quint32 serial;
    } cases[] = {
        {"1A2B-3C4D", true, 0x1A2B3C4D},  // FAT: the serial itself
        {"0A2B-3C4D", true, 0x0A2B3C4D},
        {"01D2E3F4A5B6C7D8", true, 0xA5B6C7D8},                      // NTFS: its low half
        {"a1b2c3d4-e5f6-4711-8899-aabbccddeeff", true, 0xA1B2C3D4},  // others: the start
        {"xyz", false, 0},
        {"12-34", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Reset for each case, so the rejected identifiers also show that a failed call leaves no
        // partial number behind.
        quint32 serial = 0;
        EXPECT_EQ(VolumeId::serialFromUuid(c.uuid, serial), c.ok) << c.uuid;
        EXPECT_EQ(serial, c.serial) << c.uuid;
    }
    // Each \x takes two hexadecimal digits: 20 becomes a space and 2f a slash. The next case has
    // no digits after its \x, so the text is kept as it stands.
    EXPECT_EQ(VolumeId::decodeLinkName("My\\x20Stick\\x2fA"), "My Stick/A");
    EXPECT_EQ(VolumeId::decodeLinkName("odd\\x"), "odd\\x");
}

TEST(SysInfoTables, WindowsVersionNames) {
    // Platform 1 tells its versions apart by the minor number, and one that fits no entry, such as
    // 4.3, falls back to the bare name. So does 6.1 on platform 2. For 3.11 and 3.51 the numbers
    // themselves become part of the name.
    const struct {
        int platform;
        int major;
        int minor;
        const char* name;
    } cases[] = {
        {0, 3, 11, "Windows 3.11"},
        {1, 4, 0, "Windows 95"},
        {1, 4, 10, "Windows 98"},
        {1, 4, 90, "Windows Me"},
        {1, 4, 3, "Windows"},
        {2, 3, 51, "Windows NT 3.51"},
        {2, 4, 0, "Windows NT 4.0"},
        {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows XP"},
        {2, 6, 1, "Windows"},
        {WindowsVersion::kOther, 6, 1, "Windows"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsVersion::name(c.platform, c.major, c.minor), c.name);
    }
    int major = 0;
    int minor = 0;
    // Only the two leading numbers count; the rest of the release text is ignored.
    EXPECT_TRUE(WindowsVersion::kernelNumbers("6.1.0-13-amd64", major, minor));
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 1);
    EXPECT_FALSE(WindowsVersion::kernelNumbers("unknown", major, minor));
    // 99999999999 does not fit an int, so the text is refused instead of giving a wrapped number.
    EXPECT_FALSE(WindowsVersion::kernelNumbers("99999999999.1", major, minor));

    // Both start below the accepted range, so the checks fail if WinVer does not write them. The
    // kernel differs between machines, hence only lower bounds.
    qint32 kernelMajor = -1;
    qint32 kernelMinor = -1;
    EXPECT_EQ(SysInfo::WinVer(&kernelMajor, &kernelMinor), "Windows");
    EXPECT_GE(kernelMajor, 2);
    EXPECT_GE(kernelMinor, 0);
}

TEST(SysInfoTables, ProcessorFromCpuReport) {
    const QByteArray modern =
        "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 25\nmodel name\t: X\n\n"
        "processor\t: 1\nvendor_id\t: AuthenticAMD\ncpu family\t: 25\n\n";
    // The count is the number of lines whose key is exactly "processor": the modern report has
    // two, while "processor 0" in the S/390 report is a different key and gives 0. The name
    // follows from the family number, so family 25 counts as a Pentium even with another vendor,
    // and a family that is missing or not a number gives "(unknown)".
    const struct {
        QByteArray report;
        int count;
        const char* name;
    } cases[] = {
        {modern, 2, "Intel Pentium"},
        {"processor : 0\nvendor_id : GenuineIntel\ncpu family : 4\n", 1, "Intel 486"},
        {"processor : 0\nvendor_id : GenuineIntel\ncpu family : 3\n", 1, "Intel 386"},
        // Other processors name no family of this kind.
        {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nCPU architecture: 8\n", 1,
         "(unknown)"},
        {"vendor_id : IBM/S390\nprocessor 0: version = FF\n", 0, "(unknown)"},
        {"cpu family : banana\nvendor_id : GenuineIntel\n", 0, "(unknown)"},
        {"", 0, "(unknown)"},
    };
    for (const auto& c : cases) {
        const ProcessorInfo info = ProcessorInfo::parse(c.report);
        EXPECT_EQ(info.count, c.count) << c.report.constData();
        EXPECT_EQ(ProcessorInfo::processorName(info.type), c.name) << c.report.constData();
    }
    EXPECT_EQ(ProcessorInfo::processorName(4000), "MIPS R4000");
    EXPECT_EQ(ProcessorInfo::processorName(21064), "DEC Alpha 21064");
}

TEST(SysInfoTables, MemoryFromMemoryReport) {
    // The expected figures are percent used, total and free RAM, then total and free virtual
    // memory. In the first case 16000000 - 4000000 = 12000000 kB are in use, which is 75 %, and
    // swap is added to both virtual figures: 16000000 + 2000000 = 18000000 and 4000000 + 1500000 =
    // 5500000. The second case has no swap lines, so its virtual figures equal the RAM ones, with
    // 100 + 50 + 100 = 250 kB available. A total of zero, which would make the percentage a
    // division by zero, gives the same default status as an unreadable one.
    const struct {
        QByteArray report;
        MemoryStatus expected;
    } cases[] = {
        {"MemTotal:  16000000 kB\nMemFree:  1000000 kB\nMemAvailable:  4000000 kB\n"
         "SwapTotal:  2000000 kB\nSwapFree:  1500000 kB\n",
         {75, 16000000, 4000000, 18000000, 5500000}},
        // Older kernels: free memory and the caches stand for what is available.
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 100 kB\n",
         {75, 1000, 250, 1000, 250}},
        // Beyond 32 bits of kilobytes the figures stay at the top of the range.
        {"MemTotal: 8796093022208 kB\nMemAvailable: 8796093022208 kB\n",
         {0, 2147483647, 2147483647, 2147483647, 2147483647}},
        {"MemTotal: 0 kB\n", {}},
        {"MemTotal: lots\nMemAvailable: 5 kB\n", {}},
        {"garbage", {}},
    };
    for (const auto& c : cases) {
        const MemoryStatus m = MemoryStatus::parse(c.report);
        EXPECT_EQ(m.percentUsed, c.expected.percentUsed) << c.report.constData();
        EXPECT_EQ(m.totalRam, c.expected.totalRam) << c.report.constData();
        EXPECT_EQ(m.freeRam, c.expected.freeRam) << c.report.constData();
        EXPECT_EQ(m.totalVirtual, c.expected.totalVirtual) << c.report.constData();
        EXPECT_EQ(m.freeVirtual, c.expected.freeVirtual) << c.report.constData();
    }
}

// One device block of the input report.
QByteArray inputDevice(const char* handlers, const char* events, const char* keys) {
    // The trailing blank line ends the block, so two results can be joined into a report with two
    // devices.
    return QByteArray(
               "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\nN: Name=\"kb\"\n"
               "H: Handlers=") +
           handlers + "\nB: EV=" + events + "\nB: KEY=" + keys + "\n\n";
}

TEST(SysInfoTables, KeyboardFromInputReport) {
    // F1..F5 (59-63) in the lowest 64-bit word, F6..F10 (64-68), F11 and F12 (87, 88) in
    // the next.
    const char* twelveKeys = "1 0 0 0 0 0 180001f f800000000000000";
    // A device counts when it has the kbd handler and its EV bits include key repeat, bit 20:
    // 120013 has it, 3 does not. The mouse has all twelve keys and is still passed over. In the
    // joined report the first device fails, and the search goes on to the second.
    const struct {
        QByteArray report;
        bool found;
        int functionKeys;
    } cases[] = {
        {inputDevice("sysrq kbd event0 leds", "120013", twelveKeys), true, 12},
        // A power button feeds the keyboard handler but repeats no keys.
        {inputDevice("kbd event1", "3", "10000000000000 0"), false, 0},
        {inputDevice("mouse0 event2", "17", twelveKeys), false, 0},
        {inputDevice("kbd event1", "3", "0") + inputDevice("kbd event0", "120013", twelveKeys),
         true, 12},
        {"", false, 0},
        {"H: Handlers=kbd\nB: EV=zz\nB: KEY=\n", false, 0},
    };
    for (const auto& c : cases) {
        const KeyboardInfo info = KeyboardInfo::parse(c.report);
        EXPECT_EQ(info.found, c.found) << c.report.constData();
        EXPECT_EQ(info.functionKeys, c.functionKeys) << c.report.constData();
    }
    EXPECT_EQ(KeyboardInfo::typeName(4), "IBM enhanced (101 or 102 key)");
    EXPECT_EQ(KeyboardInfo::typeName(2), "Olivetti \"ico\" (102 key)");
    // A number without a name gives an empty text.
    EXPECT_EQ(KeyboardInfo::typeName(9), "");
}

TEST(SysInfoDrives, MountTableDecodesNamesAndSkipsGarbage) {
    // The table writes special characters as a backslash and three octal digits: \040 is a space
    // and \134 a backslash. 999 is not octal, so that name stays unchanged. The cut-off line and
    // the empty one are skipped, which leaves three mounts.
    const QList<MountTable::Mount> mounts = MountTable::parse(
        "/dev/sdb1 /media/My\\040Stick vfat rw 0 0\n"
        "cut-off-line\n"
        "\n"
        "server:/export /mnt/a\\134b nfs4 rw 0 0\n"
        "/dev/sda1 /odd\\999 ext4 rw 0 0\n");
    ASSERT_EQ(mounts.size(), 3);
    EXPECT_EQ(mounts[0].mountPoint, "/media/My Stick");
    EXPECT_EQ(mounts[0].type, "vfat");
    EXPECT_EQ(mounts[1].mountPoint, "/mnt/a\\b");
    EXPECT_EQ(mounts[2].mountPoint, "/odd\\999");
    // A closing slash does not matter to find(), but the whole path must match, so the parent
    // /media finds nothing. The result points into the list passed in and is valid only as long as
    // that list is.
    EXPECT_EQ(MountTable::find(mounts, "/media/My Stick/"), &mounts[0]);
    EXPECT_EQ(MountTable::find(mounts, "/media"), nullptr);
}

TEST(SysInfoDrives, KindsOfMounts) {
    // The device or file system type can outweigh the removable flag: sr0 is a CD-ROM drive
    // although it is flagged removable. The proc and sysfs mounts hold no storage and get an empty
    // kind.
    const struct {
        const char* device;
        const char* type;
        bool removable;
        const char* kind;
    } cases[] = {
        {"/dev/sda1", "ext4", false, "Fixed drive"},
        {"/dev/sdb1", "vfat", true, "Removable drive"},
        {"/dev/sr0", "iso9660", true, "CD-ROM drive"},
        {"server:/export", "nfs4", false, "Network drive"},
        {"//server/share", "cifs", false, "Network drive"},
        {"tmpfs", "tmpfs", false, "RAM-disk"},
        {"overlay", "overlay", false, "Fixed drive"},
        {"proc", "proc", false, ""},
        {"sysfs", "sysfs", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveList::DriveType(DriveList::kindOf({c.device, "/x", c.type}, c.removable)),
                  c.kind)
            << c.device;
    }
}

// Stands in for the system's device folders, so the drive tests need no real disks and no special
// rights. Each test gets its own tree, and QTemporaryDir removes it afterwards.
class SysInfoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* sub :
             {"disk", "stick", "by-label", "by-uuid", "block/sdz/sdz1", "block/sdy/sdy1"}) {
            QDir().mkpath(dir.filePath(sub));
        }
        // Devices as the kernel describes them: sdz is a removable disk, sdy a fixed one.
        write("block/sdz/removable", "1\n");
        // The removable file exists only in the disk's folder, not in the partition's. The kind of
        // sdz1 is therefore found by following its link and looking one level up, in sdz.
        write("block/sdz/sdz1/partition", "1\n");
        write("block/sdy/removable", "0\n");
        write("block/sdy/sdy1/partition", "1\n");
        QFile::link(dir.filePath("block/sdz/sdz1"), dir.filePath("block/sdz1"));
        QFile::link(dir.filePath("block/sdy/sdy1"), dir.filePath("block/sdy1"));
        // The link's name carries the label, with the space escaped, and its target names the
        // device. The mount table names the same device, which is how a mounted folder gets its
        // label and serial number. sdy1 has no label link on purpose.
        QFile::link("/dev/sdz1", dir.filePath("by-label/My\\x20Stick"));
        QFile::link("/dev/sdz1", dir.filePath("by-uuid/0A2B-3C4D"));
        QFile::link("/dev/sdy1", dir.filePath("by-uuid/a1b2c3d4-e5f6-4711-8899-aabbccddeeff"));
        write("hosts", "");
        sources.byLabel = dir.filePath("by-label");
        sources.byUuid = dir.filePath("by-uuid");
        sources.sysBlock = dir.filePath("block");
        // Only the path is set here; the file appears when a test calls mounts(), which has to
        // come before SysInfo reads it.
        sources.mounts = dir.filePath("mounts");
    }
    void write(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the function returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A mount table line; "@" stands for the fixture's folder.
    void mounts(QByteArray text) {
        write("mounts", text.replace("@", QFile::encodeName(dir.path())));
    }
    QTemporaryDir dir;
    SysInfo::Sources sources;
};

TEST_F(SysInfoFixture, TwoDrivesGiveTwoBlocks) {
    // Six lines give two drives: proc, sysfs and the tmpfs on /run are left out, and @/hosts is a
    // file and not a folder, although its device is a real one.
    mounts(
        "proc /proc proc rw 0 0\n"
        "/dev/sdy1 @/disk ext4 rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sdy1 @/hosts ext4 rw 0 0\n"  // a single file bound over another
        "/dev/sdz1 @/stick vfat rw 0 0\n");
    const SysInfo info(sources);
    const QString disk = dir.filePath("disk") + "/";
    const QString stick = dir.filePath("stick") + "/";
    EXPECT_EQ(info.driveRoots(), QStringList({disk, stick}));

    const QString report = info.DriveDetails();
    EXPECT_EQ(report.count("\r\nDisk "), 2);
    EXPECT_TRUE(report.startsWith("\r\nDisk " + disk +
                                  " :\r\nDrive Type        = Fixed drive\r\n"
                                  "Total disk space  = "));
    EXPECT_TRUE(
        report.contains("\r\nDisk " + stick + " :\r\nDrive Type        = Removable drive\r\n"));
    // sdy1 has no label, hence NoName, and its serial number is the first eight digits of its long
    // identifier.
    EXPECT_TRUE(report.contains("Volumelabel       = NoName\r\nSerial Number     = A1B2-C3D4\r\n"));
    EXPECT_TRUE(
        report.endsWith("Volumelabel       = My Stick\r\nSerial Number     = 0A2B-3C4D\r\n"));

    // The total the report shows is statvfs's, with separators.
    qint64 total = 0;
    // Needed for the call only: free space can change between two readings, so just the total is
    // compared with the report.
    qint64 free = 0;
    ASSERT_TRUE(SysInfo::driveSpace(disk, total, free));
    EXPECT_TRUE(report.contains("Total disk space  = " + SysInfoFormat::formatThousands(total) +
                                " Bytes\r\n"));

    // Drives() adds to the counters it is given. Starting at 1 shows this: one removable and one
    // fixed drive raise theirs to 2, and the others stay at 1.
    qint16 removable = 1, fixed = 1, cd = 1, ram = 1, network = 1;
    info.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(removable, 2);
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(cd, 1);
    EXPECT_EQ(ram, 1);
    EXPECT_EQ(network, 1);
}

TEST_F(SysInfoFixture, StackedMountShowsTheVisibleOne) {
    // The same folder is mounted twice, once written with a closing slash. The later mount hides
    // the earlier one, so the folder is listed once and takes its type from the second line.
    mounts(
        "/dev/sdy1 @/disk ext4 rw 0 0\n"
        "server:/x @/disk/ nfs4 rw 0 0\n");
    const SysInfo info(sources);
    EXPECT_EQ(info.driveRoots(), QStringList({dir.filePath("disk") + "/"}));
    EXPECT_EQ(info.DriveType(dir.filePath("disk") + "/"), "Network drive");
    // A folder that is no mount point gives empty texts, not those of the drive it lies on.
    EXPECT_EQ(info.VolumeLabel(dir.filePath("nothing")), "");
    EXPECT_EQ(info.DriveType(dir.filePath("nothing")), "");
}

TEST(SysInfoDrives, EmptyDriveBlock) {
    // Only root and type are set. Without sizes the block says that no disk is loaded and shows
    // dashes, but it keeps all its lines.
    DriveReport::Drive drive;
    drive.root = "/media/cdrom/";
    drive.type = "CD-ROM drive";
    EXPECT_EQ(DriveReport::block(drive),
              "\r\nDisk /media/cdrom/ :\r\nDrive Type        = CD-ROM drive\r\n"
              "Total disk space  = No disk loaded\r\nFree disk space   = -\r\n"
              "Volumelabel       = -\r\nSerial Number     = -\r\n");
}

TEST(SysInfoDrives, ThirtyTwoBitSizesStayAtTheTop) {
    qint64 total = 0;
    qint64 free = 0;
    ASSERT_TRUE(SysInfo::driveSpace("/", total, free));
    qint32 small = -1;
    qint32 smallFree = -1;
    SysInfo::DriveInfo("/", small, smallFree);
    // Sizes beyond the qint32 range stop at 2147483647: a disk of 512110190592 bytes reports that
    // figure, not the low 32 bits of its size.
    EXPECT_EQ(small, qint32(std::min<qint64>(total, std::numeric_limits<qint32>::max())));
    EXPECT_EQ(smallFree, qint32(std::min<qint64>(free, std::numeric_limits<qint32>::max())));
    // The variables still hold the root's figures, so the zeros show that a failed query
    // overwrites them.
    SysInfo::DriveInfo("/no/such/folder", small, smallFree);
    EXPECT_EQ(small, 0);
    EXPECT_EQ(smallFree, 0);
}

TEST(SysInfoDrives, ThisMachineReportsItsRoot) {
    // Built without Sources, so it reads the real system; the checks below are limited to what
    // should hold on whichever machine runs them.
    const SysInfo info;
    const QStringList roots = info.driveRoots();
    EXPECT_TRUE(roots.contains("/")) << roots.join(' ').toStdString();
    EXPECT_TRUE(info.DriveDetails().contains("\r\nDisk / :\r\n"));
    EXPECT_FALSE(SysInfo::ComputerName().isEmpty());
    EXPECT_FALSE(SysInfo::UserName().isEmpty());
    QString processor;
    qint32 count = 0;
    qint32 mask = 0;
    info.SystemInfo(processor, count, mask);
    EXPECT_GE(count, 1);
    // Not compared as greater than zero, since a mask with its top bit set is negative in a
    // qint32.
    EXPECT_NE(mask, 0);
    quint8 load = 0;
    qint32 ram = 0, freeRam = 0, virt = 0, freeVirt = 0;
    info.FreeMemory(load, ram, freeRam, virt, freeVirt);
    EXPECT_GT(ram, 0);
    EXPECT_LE(freeRam, ram);
    // Virtual memory is RAM plus swap, and equals RAM where there is no swap or both figures stop
    // at the top of the range.
    EXPECT_GE(virt, ram);
}

}  // namespace
