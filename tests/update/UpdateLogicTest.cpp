// The update program's logic without windows: manifest rules, versions, checks, placement.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/registry/RegistryStore.h"
#include "platform/text/DownloadText.h"
#include "platform/text/PrivateProfile.h"
#include "tests/support/TestEnvironment.h"
#include "update/ComponentVersion.h"
#include "update/FileCrc32.h"
#include "update/ManifestSigner.h"
#include "update/SetupCheck.h"
#include "update/SetupPlacement.h"
#include "update/SetupSignature.h"
#include "update/UpdateInventory.h"
#include "update/UpdateManifest.h"
#include "update/cRegistry.h"

using namespace tw::update;
using tw::platform::DownloadText;
using tw::platform::PrivateProfile;

namespace {

// Opening with WriteOnly empties an existing file first, and the QFile destructor flushes, so the
// bytes are on disk on return. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be read gives the same empty result as an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A manifest with every section enabled, each component at `version`.
QByteArray manifestText(const QString& version, const QString& setupEnabled = "1") {
    // The size of 0 is a placeholder that sized() or ManifestSigner::sign() replaces. A manifest
    // evaluated with it unchanged would not match its own length.
    QByteArray m = "[setup]\r\nsize=0\r\nenabled=" + setupEnabled.toUtf8() +
                   "\r\nurl=http://127.0.0.1/files/twsetup.run\r\ncrc=0A1B2C3D\r\n";
    // The sections stand in the order of the inventory's component numbers: tidewake is 1, tidepen
    // 3, tw30plus 4. UnusableManifests cuts the text at the hvnsbtmr header, so that section has
    // to stay last.
    for (const char* s : {"tidewake", "tidesense", "tidepen", "tw30plus", "hvncmctl", "hvnsbtmr"}) {
        m += QByteArray("[") + s + "]\r\nenabled=1\r\nversion=" + version.toUtf8() + "\r\n";
    }
    return m;
}

// The manifest with its size value made to match its own length.
QByteArray sized(const QByteArray& manifest) {
    QByteArray out = manifest;
    // Writing the size can change the length it describes, so the step is repeated until the two
    // agree. For version 3.00.0013 the text has 334 bytes with size=0; the first round writes 334,
    // which makes it 336 bytes, and the second writes 336, which no longer changes the length.
    for (int i = 0; i < 4; ++i) {
        out = ManifestSigner::withValue(out, "setup", "size", QString::number(out.size()));
    }
    return out;
}

// Gives each test an empty settings database of its own, which install() fills and evaluate()
// reads.
class UpdateLogicTest : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;

    void install(const QString& version, const QString& appPath) {
        cRegistry reg;
        reg.setRootKey("Software\\Halvorn");
        reg.RegWrite("\\TidewakeBrowser\\Main", "App Version", version);
        reg.RegWrite("\\TidewakeBrowser\\Main", "App Path", appPath);
    }

    // Loads the inventory anew on each call, so registry writes made between two calls count.
    // Entry 0 of the list belongs to the manifest itself and has to exist beforehand; the entries
    // after it are rebuilt each time.
    UpdateManifest::Result evaluate(const QByteArray& manifest, QList<DownloadItem>& list) {
        const QString path = env.root() + "/updchk.qdf";
        writeFile(path, manifest);
        cRegistry reg;
        return UpdateManifest::evaluate(path, UpdateInventory::load(reg), list);
    }
};

}  // namespace

TEST(PrivateProfileTest, ReadsWithTheSystemRules) {
    // The text starts with a UTF-8 byte order mark and mixes CRLF, a lone LF and a lone CR. The
    // two values in "other" come out right only if each of these ends a line.
    const QByteArray ini =
        "\xEF\xBB\xBF; comment\r\n"
        "[Setup]\r\n"
        "  Size = 12 \r\n"
        "quoted=\"  spaced  \"\r\n"
        "single='x'\r\n"
        "novalue\r\n"
        "size=second\r\n"
        "[other]\nkey=lf only\rnext=cr only\n"
        "[setup]\r\nlate=from the second section\r\n"
        "[long]\r\nv=" +
        QByteArray(300, 'a') + "\r\n";
    const PrivateProfile p = PrivateProfile::fromBytes(ini);
    struct Case {
        const char* section;
        const char* key;
        QString value;
    } cases[] = {
        {"setup", "size", "12"},            // sections and keys ignore letter case
        {"SETUP", "SIZE", "12"},            // the first of two equal keys counts
        {"setup", "quoted", "  spaced  "},  // one pair of quotes goes, blanks inside stay
        {"setup", "single", "x"},
        {"setup", "novalue", ""},
        {"setup", "missing", ""},
        {"setup", "late", ""},  // only the first section of a name is read
        {"other", "key", "lf only"},
        {"other", "next", "cr only"},
        {"nosuch", "key", ""},
        {"long", "v", QString(254, 'a')},  // values are cut at 254 characters
    };
    // A line without "=", a missing key and a missing section give the same empty text, so the
    // value alone does not tell them apart.
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetPrivateProfileString(c.section, c.key), c.value)
            << c.section << "/" << c.key;
    }
}

TEST(PrivateProfileTest, MissingFileGivesEmptyTextAndError53) {
    int error = 0;
    const PrivateProfile p("/nonexistent/updchk.qdf");
    // The constructor accepts a missing file, and the failure shows only through the optional
    // error pointer when a value is read. Without that pointer it looks like a missing key.
    EXPECT_EQ(p.GetPrivateProfileString("setup", "size", &error), "");
    EXPECT_EQ(error, 53);
}

TEST(ComponentVersionTest, ValidityNormalisingAndComparison) {
    // A well-formed version loses the blanks around it and keeps its leading zeros. Everything
    // else becomes "0": 3.0.12 is refused because its groups are too short, not because its value
    // is wrong.
    struct Valid {
        QString text;
        QString normal;
    } valid[] = {{"3.00.0012", "3.00.0012"},
                 {" 3.01.0000 ", "3.01.0000"},
                 {"3.0.12", "0"},
                 {"", "0"},
                 {"a.00.0012", "0"},
                 {"3.00.00x2", "0"},
                 {QString(QChar(0)), "0"}};
    for (const Valid& v : valid)
        EXPECT_EQ(ComponentVersion::normalize(v.text), v.normal) << v.text.toStdString();

    // An installed "0" is older than any usable version, so a component with no known version gets
    // updated. An announced version that is "0" or unusable is never newer, not even than "0".
    // Without its dots 99999.99.9999 is 99999999999, above the 4294967295 that 32 bits can hold.
    struct Newer {
        const char* announced;
        const char* installed;
        bool newer;
    } newer[] = {
        {"3.00.0013", "3.00.0012", true},
        {"3.00.0012", "3.00.0012", false},
        {"0", "3.00.0012", false},
        {"3.01.0000", "3.00.0012", true},
        {"3.00.0001", "0", true},
        {"99999.99.9999", "0", false},  // beyond 32 bits
        {"x", "0", false},
    };
    for (const Newer& n : newer) {
        EXPECT_EQ(ComponentVersion::isNewer(n.announced, n.installed), n.newer)
            << n.announced << " vs " << n.installed;
    }
}

TEST_F(UpdateLogicTest, RegistryReadsUnderItsOwnRootAndListsValues) {
    cRegistry reg;
    reg.setRootKey("Software\\Other");
    EXPECT_TRUE(reg.RegWrite("\\Box", "b", "2"));
    EXPECT_TRUE(reg.RegWrite("\\Box", "A", 1, 4));
    EXPECT_TRUE(reg.RegWrite("\\Box\\Sub", "x", "y"));
    QStringList values, keys;
    EXPECT_TRUE(reg.RegEnumValues("\\Box", values));
    // The names come back as A, b although b was written first. The value x is left out because it
    // belongs to the subkey, which RegEnumKeys lists instead.
    EXPECT_EQ(values, QStringList({"A", "b"}));
    EXPECT_TRUE(reg.RegEnumKeys("\\Box", keys));
    EXPECT_EQ(keys, QStringList({"Sub"}));
    // A key that did not exist is created and listed as a failure.
    QStringList untouched{"kept"};
    // On failure the caller's list keeps its old content, so the return value has to be checked
    // before the list is used.
    EXPECT_FALSE(reg.RegEnumValues("\\Fresh", untouched));
    EXPECT_EQ(untouched, QStringList({"kept"}));

    tw::platform::RegistryStore store;
    // Reads past cRegistry, straight from the store: the value lies under the root key joined with
    // the key's path. After the change of root below, the same "\\Box" therefore names another
    // place.
    const auto stored = store.queryValue(-2147483647, "Software\\Other\\Box", "b");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(reg.RegRead("\\Box", "b").toString(), "2");
    reg.setRootKey("Software\\Halvorn");
    EXPECT_NE(reg.RegRead("\\Box", "b").toString(), "2");
}

TEST_F(UpdateLogicTest, InventoryReadsVersionsAndHasNoFallbackFolder) {
    install("3.00.0001", env.programFolder());
    cRegistry reg;
    reg.setRootKey("Software\\Halvorn");
    reg.RegWrite("\\Components", "tidepen", " 3.00.0004 ");
    reg.RegWrite("\\Components", "tw30plus", "3.0.4");
    // Component 1 takes its version from App Version, the others from the Components key. Number 3
    // loses its blanks, number 4 is malformed and number 2 was never written; the last two both
    // read as "0".
    UpdateInventory inv = UpdateInventory::load(reg);
    EXPECT_TRUE(inv.browserInstalled());
    EXPECT_EQ(inv.installedVersion(1), "3.00.0001");
    EXPECT_EQ(inv.installedVersion(3), "3.00.0004");
    EXPECT_EQ(inv.installedVersion(4), "0");
    EXPECT_EQ(inv.installedVersion(2), "0");
    EXPECT_EQ(inv.browserFolder(), env.programFolder());

    // A serial that was never stored counts as 0, so the first signed manifest is not refused as
    // older.
    EXPECT_EQ(inv.lastSerial(), 0);
    reg.RegWrite("\\TidewakeBrowser\\Main", "Update Serial", "1767000000");
    EXPECT_EQ(UpdateInventory::load(reg).lastSerial(), 1767000000);

    // The file system's root, writable for the superuser, is no stand-in for a lost folder.
    for (const QString& gone : {env.root() + "/gone", QString(), QStringLiteral("relative/")}) {
        // A folder that does not exist, an empty path and a relative path all give an empty
        // browserFolder(), never the stored text.
        install("3.00", gone);
        inv = UpdateInventory::load(reg);
        EXPECT_FALSE(inv.browserInstalled());
        EXPECT_EQ(inv.browserFolder(), "") << gone.toStdString();
    }
    EXPECT_EQ(UpdateInventory::notInstalledText(),
              "Tidewake was either not installed or not\r\ninstalled properly. Please reinstall "
              "Tidewake.\r\n\r\nCannot continue with update.");
}

TEST_F(UpdateLogicTest, ManifestResults) {
    install("3.00.0012", env.programFolder());
    QList<DownloadItem> list(1);

    EXPECT_EQ(evaluate(sized(manifestText("3.00.0013")), list), UpdateManifest::UpdatesAvailable);
    EXPECT_TRUE(list[0].ok);
    // One entry for the manifest, one for the setup program and six for the components to update.
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[1].url, "http://127.0.0.1/files/twsetup.run");
    EXPECT_EQ(list[1].fileName, "twsetup.run");
    EXPECT_EQ(list[1].crc, "0A1B2C3D");
    EXPECT_EQ(list[2].fileName, "tidewake");
    EXPECT_EQ(list[2].version, "3.00.0013");

    // The browser is up to date here, but the other five have no stored version. They count as
    // "0", and 3.00.0012 is newer than that.
    EXPECT_EQ(evaluate(sized(manifestText("3.00.0012")), list), UpdateManifest::UpdatesAvailable)
        << "components other than the browser are not installed";
    cRegistry reg;
    reg.setRootKey("Software\\Halvorn");
    for (const char* c : {"tidesense", "tidepen", "tw30plus", "hvncmctl", "hvnsbtmr"}) {
        reg.RegWrite("\\Components", c, "3.00.0012");
    }
    EXPECT_EQ(evaluate(sized(manifestText("3.00.0012")), list), UpdateManifest::UpToDate);
    // With nothing to update, the manifest and setup entries remain and the component entries of
    // the earlier call are gone.
    EXPECT_EQ(list.size(), 2);
    // A malformed component version does not make the manifest unusable. It counts as "0", which
    // is never newer.
    EXPECT_EQ(evaluate(sized(manifestText("3.0.12")), list), UpdateManifest::UpToDate);
    // Switching off the setup section outweighs every component version, even 9.00.0000.
    EXPECT_EQ(evaluate(sized(manifestText("9.00.0000", "0")), list), UpdateManifest::NotAvailable);

    // A display name and a disabled component.
    QByteArray named = manifestText("3.00.0012");
    // Two components are now newer, but hvncmctl is disabled, which leaves three entries:
    // manifest, setup and tidepen. The exename differs from the section name only in its capitals,
    // and the file name still follows the section.
    named = ManifestSigner::withValue(named, "tidepen", "version", "3.00.0020");
    named = ManifestSigner::withValue(named, "tidepen", "exename", "TidePen");
    named = ManifestSigner::withValue(named, "hvncmctl", "version", "3.00.0020");
    named = ManifestSigner::withValue(named, "hvncmctl", "enabled", "0");
    EXPECT_EQ(evaluate(sized(named), list), UpdateManifest::UpdatesAvailable);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].fileName, "tidepen");
}

TEST_F(UpdateLogicTest, UnusableManifests) {
    install("3.00.0012", env.programFolder());
    // Each case below damages this one usable manifest in a single way. Where an edit changes the
    // length, sized() runs again, so that the size check is not what refuses it.
    const QByteArray good = sized(manifestText("3.00.0013"));
    QByteArray noHvnsbtmr = manifestText("3.00.0013");
    noHvnsbtmr.truncate(noHvnsbtmr.indexOf("[hvnsbtmr]"));
    // The good manifest has 336 bytes and this copy claims 337. Both numbers have three digits, so
    // the real length stays 336 and the claim is off by exactly one.
    const QByteArray offByOne =
        ManifestSigner::withValue(good, "setup", "size", QString::number(good.size() + 1));
    struct Case {
        const char* why;
        QByteArray manifest;
    } cases[] = {
        {"size one byte off", offByOne},
        {"no size", ManifestSigner::withValue(good, "setup", "size", "")},
        {"a section left out", sized(noHvnsbtmr)},
        {"enabled not numeric",
         sized(ManifestSigner::withValue(good, "tidepen", "enabled", "yes"))},
        {"ftp url", sized(ManifestSigner::withValue(good, "setup", "url", "ftp://h/setup.exe"))},
        {"no dot in last segment",
         sized(ManifestSigner::withValue(good, "setup", "url", "http://h/setup"))},
        {"dot-dot name", sized(ManifestSigner::withValue(good, "setup", "url", "http://h/a/.."))},
        {"crc too short", sized(ManifestSigner::withValue(good, "setup", "crc", "A1B2C3D"))},
        {"crc not hex", sized(ManifestSigner::withValue(good, "setup", "crc", "0A1B2C3G"))},
        {"cut in half", good.left(good.size() / 2)},
        {"garbage", QByteArray("\x00\xff[[[=\r\n", 8)},
    };
    for (const Case& c : cases) {
        QList<DownloadItem> list(1);
        EXPECT_EQ(evaluate(c.manifest, list), UpdateManifest::Unusable) << c.why;
        // Entry 0 reports on the manifest, so it must not be marked good when the result is
        // Unusable.
        EXPECT_FALSE(list[0].ok) << c.why;
    }
    // Capitals in the scheme pass and the file name is kept as written.
    QList<DownloadItem> list(1);
    EXPECT_EQ(
        evaluate(sized(ManifestSigner::withValue(good, "setup", "url", " HTTP://H/Setup.exe ")),
                 list),
        UpdateManifest::UpdatesAvailable);
    EXPECT_EQ(list[1].fileName, "Setup.exe");
    EXPECT_EQ(UpdateManifest::setupFileName("https://h/x/setup.bin"), "setup.bin");
    // A usable checksum comes back trimmed and in capitals, an unusable one as empty text.
    EXPECT_EQ(UpdateManifest::normalizedCrc(" 0a1b2c3d "), "0A1B2C3D");
    // Digits of other scripts are no hexadecimal digits.
    EXPECT_EQ(UpdateManifest::normalizedCrc(QString::fromUtf8("0A1B2C3\u0663")), "");
    EXPECT_EQ(UpdateManifest::normalizedCrc(QString::fromUtf8("\uff10A1B2C3D")), "");
}

// The signature covers the whole manifest, and the serial never goes back.
TEST_F(UpdateLogicTest, OnlyWholeSignedManifestsOfNoOlderReleaseAreUsed) {
    install("3.00.0012", env.programFolder());
    QByteArray publicKey, secretKey, otherPublic, otherSecret;
    SetupSignature::generateKeyPair(publicKey, secretKey);
    SetupSignature::generateKeyPair(otherPublic, otherSecret);
    const QString key = QString::fromLatin1(publicKey.toHex());
    const QString setupPath = env.root() + "/twsetup.run";
    writeFile(setupPath, "#!/bin/true\nsetup program\n");
    const QByteArray unsignedManifest = manifestText("3.00.0013");
    // The signer fills in size, checksum, hash and signature itself, so the manifest goes in
    // without sized(). The last argument fixes the serial at 500, which the cases below compare
    // with the stored one.
    const QByteArray good =
        ManifestSigner::sign(unsignedManifest, setupPath, secretKey, nullptr, 500);
    ASSERT_FALSE(good.isEmpty());
    // Same length, so the size still fits: only the signature can tell.
    auto changed = [&good](const QByteArray& from, const QByteArray& to) {
        // Works on a copy, because replace() changes its object in place and the other cases need
        // the good manifest intact. It replaces every occurrence, so all six component versions
        // change at once. The pattern with "version" behind "enabled=1" spares the setup section,
        // where url follows instead.
        QByteArray m = good;
        return m.replace(from, to);
    };
    // The older form: a signature over the setup fields alone.
    QByteArray oldForm = ManifestSigner::withValue(good, "setup", "serial", "");
    oldForm.replace("serial=\r\n", "");
    // A manifest is used when its serial is at least the stored one: 500 passes against 0 and 500
    // and fails against 501. The same release has to pass again, or an interrupted update could
    // not be repeated.
    struct Case {
        const char* why;
        QByteArray manifest;
        qint64 lastSerial;
        QString key;
        UpdateManifest::Result result;
    } cases[] = {
        {"signed", good, 0, key, UpdateManifest::UpdatesAvailable},
        {"same release again", good, 500, key, UpdateManifest::UpdatesAvailable},
        {"older release", good, 501, key, UpdateManifest::Unusable},
        {"serial raised after signing", changed("serial=500", "serial=900"), 0, key,
         UpdateManifest::Unusable},
        {"version raised after signing", changed("version=3.00.0013", "version=3.00.0019"), 0, key,
         UpdateManifest::Unusable},
        {"component switched after signing",
         changed("enabled=1\r\nversion", "enabled=0\r\nversion"), 0, key, UpdateManifest::Unusable},
        {"older form", sized(oldForm), 0, key, UpdateManifest::Unusable},
        {"unsigned", sized(unsignedManifest), 0, key, UpdateManifest::Unusable},
        {"another key",
         ManifestSigner::sign(unsignedManifest, setupPath, otherSecret, nullptr, 500), 0, key,
         UpdateManifest::Unusable},
        {"second signature line", sized(good + "[x]\r\nsignature=00\r\n"), 0, key,
         UpdateManifest::Unusable},
        {"no public key", good, 0, QString(), UpdateManifest::Unusable},
        {"short public key", good, 0, key.left(62), UpdateManifest::Unusable},
    };
    cRegistry reg;
    reg.setRootKey("Software\\Halvorn");
    for (const Case& c : cases) {
        // The serial is written before the inventory is loaded for this case, because
        // evaluateSigned learns the last serial from the inventory.
        reg.RegWrite("\\TidewakeBrowser\\Main", "Update Serial", QString::number(c.lastSerial));
        const QString path = env.root() + "/updchk.qdf";
        writeFile(path, c.manifest);
        QList<DownloadItem> list(1);
        EXPECT_EQ(UpdateManifest::evaluateSigned(path, UpdateInventory::load(reg), list, c.key),
                  c.result)
            << c.why;
        EXPECT_EQ(list[0].ok, c.result != UpdateManifest::Unusable) << c.why;
    }
}

TEST(FileCrc32Test, MatchesZlibAndKeepsLeadingZeros) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/f";
    writeFile(path, "123456789");
    EXPECT_EQ(FileCrc32::of(path), 0xCBF43926u);  // the check value of CRC-32
    // Without the leading zero the text would have seven digits, and UnusableManifests shows that
    // such a checksum is refused.
    EXPECT_EQ(FileCrc32::text(0x0A1B2C3Du), "0A1B2C3D");
    EXPECT_FALSE(FileCrc32::of(dir.path() + "/missing").has_value());
}

TEST(SetupPlacementTest, NumberedNamesBesideTakenOnes) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // target() only names a free path and creates nothing, so the test writes each file before it
    // asks again. The number starts at 0 and goes before the extension.
    EXPECT_EQ(SetupPlacement::target(folder, "setup.exe"), folder + "setup.exe");
    writeFile(folder + "setup.exe", "old");
    EXPECT_EQ(SetupPlacement::target(folder, "setup.exe"), folder + "setup0.exe");
    writeFile(folder + "setup0.exe", "old");
    EXPECT_EQ(SetupPlacement::target(folder, "setup.exe"), folder + "setup1.exe");

    writeFile(folder + "src", "new program");
    ASSERT_TRUE(SetupPlacement::place(folder + "src", folder + "setup1.exe"));
    EXPECT_EQ(readFile(folder + "setup1.exe"), "new program");
    // The source was written as an ordinary file, so place() itself has to make the copy
    // executable.
    EXPECT_TRUE(QFileInfo(folder + "setup1.exe").permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(readFile(folder + "setup.exe"), "old");
    // A source that cannot be read leaves no file under the target name.
    EXPECT_FALSE(SetupPlacement::place(folder + "missing", folder + "other.exe"));
    EXPECT_FALSE(QFileInfo::exists(folder + "other.exe"));
}

// Prepares a download whose checksum and hash both fit, so that each test can break one thing at a
// time. The program folder is separate from the download, which lets a test see that nothing was
// placed.
class SetupCheckTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray publicKey, secretKey;
    DownloadItem setup;

    void SetUp() override {
        SetupSignature::generateKeyPair(publicKey, secretKey);
        QDir().mkpath(dir.path() + "/app");
        setup.url = "http://h/twsetup.run";
        setup.fileName = "twsetup.run";
        setup.localPath = dir.path() + "/download";
        writeFile(setup.localPath, "#!/bin/true\nsetup program\n");
        setup.crc = FileCrc32::text(*FileCrc32::of(setup.localPath));
        setup.sha256 = SetupSignature::fileSha256(setup.localPath);
    }
    // Ends in a slash, because file names are appended to it directly.
    QString folder() const { return dir.path() + "/app/"; }
    QString key() const { return QString::fromLatin1(publicKey.toHex()); }
};

TEST_F(SetupCheckTest, VerifiedFileIsPlaced) {
    setup.crc = setup.crc.toLower();  // case is ignored
    EXPECT_EQ(SetupCheck::run(setup, folder()), SetupCheck::Passed);
    EXPECT_TRUE(setup.ok);
    EXPECT_EQ(setup.placedPath, folder() + "twsetup.run");
    // stillVerified() looks at the placed file again instead of trusting the earlier result, so a
    // file exchanged after run() is noticed.
    EXPECT_TRUE(SetupCheck::stillVerified(setup));
    writeFile(setup.placedPath, "swapped");
    EXPECT_FALSE(SetupCheck::stillVerified(setup));
}

TEST_F(SetupCheckTest, RefusedFilesAreNeverPlaced) {
    // The first case has a fitting hash and the third a fitting checksum, so each check has to
    // work alone. The empty file fits neither and is still reported as Corrupt, not as
    // HashMismatch. A missing hash is refused like a wrong one.
    struct Case {
        const char* why;
        std::function<void(DownloadItem&, QString&)> change;
        SetupCheck::Outcome outcome;
    } cases[] = {
        {"crc differs", [](DownloadItem& s, QString&) { s.crc = "00000000"; }, SetupCheck::Corrupt},
        {"empty file", [](DownloadItem& s, QString&) { writeFile(s.localPath, ""); },
         SetupCheck::Corrupt},
        {"hash differs",
         [](DownloadItem& s, QString&) { s.sha256 = QString(64, QLatin1Char('0')); },
         SetupCheck::HashMismatch},
        {"no hash", [](DownloadItem& s, QString&) { s.sha256.clear(); }, SetupCheck::HashMismatch},
        {"no program folder", [](DownloadItem&, QString& f) { f.clear(); }, SetupCheck::NotPlaced},
    };
    for (const Case& c : cases) {
        // Copying the item does not copy the file it points to. The download is written again each
        // time, because the empty-file case changes it on disk.
        DownloadItem item = setup;
        writeFile(item.localPath, "#!/bin/true\nsetup program\n");
        QString f = folder();
        c.change(item, f);
        EXPECT_EQ(SetupCheck::run(item, f), c.outcome) << c.why;
        EXPECT_FALSE(item.ok) << c.why;
        // Looks into folder() and not into f, which the last case clears.
        EXPECT_TRUE(QDir(folder()).isEmpty()) << c.why;
        EXPECT_FALSE(SetupCheck::description(c.outcome).isEmpty());
    }
}

TEST_F(SetupCheckTest, SignerWritesFieldsThatVerify) {
    // The size is wrong, and checksum, hash and serial are absent, so the values read back below
    // must come from the signer. The lines end in a bare LF here, unlike in manifestText().
    const QByteArray manifest =
        "[setup]\nsize=1\nenabled=1\nurl=http://h/twsetup.run\n[tidewake]\nenabled=1\n";
    QString error;
    const QByteArray signedManifest =
        ManifestSigner::sign(manifest, setup.localPath, secretKey, &error);
    ASSERT_FALSE(signedManifest.isEmpty()) << error.toStdString();
    const PrivateProfile p = PrivateProfile::fromBytes(signedManifest);
    EXPECT_EQ(p.GetPrivateProfileString("setup", "size"), QString::number(signedManifest.size()));
    EXPECT_TRUE(SetupSignature::verify(signedManifest, key()));
    EXPECT_GT(p.GetPrivateProfileString("setup", "serial").toLongLong(), 1700000000)
        << "a manifest without a serial gets the time of signing";
    // Only the checksum and hash are taken from the signed manifest. Passing the check shows that
    // the signer and SetupCheck compute them in the same way over the same file.
    DownloadItem read = setup;
    read.crc = p.GetPrivateProfileString("setup", "crc");
    read.sha256 = p.GetPrivateProfileString("setup", "sha256");
    EXPECT_EQ(read.crc, setup.crc);
    EXPECT_EQ(SetupCheck::run(read, folder()), SetupCheck::Passed);
    EXPECT_EQ(p.GetPrivateProfileString("tidewake", "enabled"), "1");

    // The signer applies the URL rule as well, and both an ftp address and a secret key of the
    // wrong length give an empty result instead of a partly signed manifest.
    EXPECT_TRUE(
        ManifestSigner::sign("[setup]\nurl=ftp://x/y.z\n", setup.localPath, secretKey, &error)
            .isEmpty());
    EXPECT_TRUE(ManifestSigner::sign(manifest, setup.localPath, "short", &error).isEmpty());
}

TEST(DownloadTextTest, FiguresAndDurations) {
    // 3725 seconds are one hour, two minutes and five seconds. From 3600 on the hour form is used;
    // below that minutes are shown, even when they are 0.
    EXPECT_EQ(DownloadText::duration(3725), "1:02:05 hours");
    EXPECT_EQ(DownloadText::duration(3600), "1:00:00 hours");
    EXPECT_EQ(DownloadText::duration(65), "1:05 minutes");
    EXPECT_EQ(DownloadText::duration(59), "0:59 minutes");
    EXPECT_EQ(DownloadText::duration(7), "0:07 minutes");

    // 1536 of 10240 bytes are 15 percent, and 1536 / 1024 gives 1.50 KB. The 8.5 KB left at 1.5 KB
    // a second take 5.67 seconds, shown as 6.
    const auto p = DownloadText::progress(1536, 10240, 0.2);
    EXPECT_EQ(p.status, "1.50 KB of 10.00 KB");
    EXPECT_EQ(p.percent, 15);
    EXPECT_EQ(p.rate, "1.50 Kbps");          // elapsed counts as at least one second
    EXPECT_EQ(p.remaining, "0:06 minutes");  // 8.5 KB at 1.5 KB a second
    // 10 bytes in 5 seconds are about 0.002 KB a second, which is raised to 1.
    EXPECT_EQ(DownloadText::progress(10, 20000, 5).rate, "1.00 Kbps");  // at least 1
    EXPECT_EQ(DownloadText::progress(2048, 2048, 1).remaining, "0.00");
    // An unknown total of 0 gives 0 percent instead of a division by zero.
    EXPECT_EQ(DownloadText::progress(100, 0, 1).percent, 0);

    EXPECT_EQ(DownloadText::shortenMiddle("abcdefghij", 20), "abcdefghij");
    // The limit includes the dots: 7 - 3 leaves four letters, two from each end.
    EXPECT_EQ(DownloadText::shortenMiddle("abcdefghij", 7), "ab...ij");
}

TEST(DownloadTextTest, ErrorsInPlainWords) {
    const QString resolve = "The server name or address could not be resolved";
    // A leading "System error" is dropped up to its first full stop, and the text ends in exactly
    // one. If no full stop follows, nothing but the closing one remains, as in the last case. The
    // hint about the connection is added only when there is none.
    struct Case {
        QString description;
        bool connected;
        QString text;
    } cases[] = {
        {"System error &H80072EE7. " + resolve, false,
         resolve + ". This could be a result of no Internet connection."},
        {"  " + resolve + "  ", true, resolve + "."},
        {"Not enough storage is available to process this command.", true,
         "Unable to complete the download of this file. Please click Retry."},
        {"The access code is invalid.", true,
         "Unable to complete the download of this file. Please click Retry."},
        {"the handle is invalid.", true, "The url could not be found."},
        {"Something else.", true, "Something else."},
        {"system error &h1 without a full stop", true, "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadText::userText(c.description, c.connected), c.text)
            << c.description.toStdString();
    }
}
