// twsetup as the user runs it: a real process installing into a private world.
#include <BuildSettings.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "platform/com/ComRegistration.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/VersionText.h"
#include "setup/Installer.h"
#include "tests/setup/SetupRun.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::ComRegistration;
using tw::platform::RegistryStore;
using tw::test::runSetup;
using tw::test::stageDir;
using tw::test::TestEnvironment;

namespace {

const QString kMain = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QString kComponents = QStringLiteral("Software\\Halvorn\\Components");

// canonicalFilePath() resolves links but gives an empty string for a path that does not exist, so
// call this only once the folder is there. It also drops the final slash, which is put back here.
QString canonicalFolder(const QString& dir) {
    return QFileInfo(dir).canonicalFilePath() + QLatin1Char('/');
}

// The stored bytes of a value, when it is a REG_SZ.
std::optional<QByteArray> stringBytes(RegistryStore& store, qint32 root, const QString& key,
                                      const QString& name) {
    const auto value = store.queryValue(root, key, name);
    // No value is returned for a wrong type, so it cannot pass for an empty string. The bytes are
    // left undecoded, which lets callers check the closing NUL as well.
    if (!value || value->type != tw::platform::REG_SZ) return std::nullopt;
    return value->data;
}

// A file that cannot be opened looks like an empty one here, so check that it exists before
// comparing.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The inode number tells whether a path still leads to the same file; 0 means that stat failed.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Each test runs twsetup as a separate process and then inspects the files and registry it left in
// `env`.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(stageDir() + "/twsetup").isExecutable()) << "twsetup is not built";
        QStringList missing;
        // This installer object is only asked what the stage lacks; nothing is installed through
        // it. A failed ASSERT in SetUp keeps the test body from running, so an incomplete stage is
        // reported as such and not as a failed installation.
        tw::setup::Installer(stageDir(), env.programFolder()).deliverables(&missing);
        ASSERT_TRUE(missing.isEmpty()) << "the stage lacks " << missing.join(", ").toStdString();
    }

    // Every file of the stage folder is in the program folder, with its bytes and mode.
    void expectInstalledCopyOfStage() {
        const QDir stage(stageDir());
        for (const QFileInfo& info : stage.entryInfoList(QDir::Files)) {
            // The names are joined without a separator, so programFolder() has to end with a
            // slash.
            const QString installed = env.programFolder() + info.fileName();
            SCOPED_TRACE(installed.toStdString());
            // A failure here leaves only this helper; the calling test goes on.
            ASSERT_TRUE(QFileInfo::exists(installed));
            EXPECT_EQ(QFileInfo(installed).permissions(), info.permissions());
            // Compared inside EXPECT_TRUE so that a mismatch does not print whole binaries.
            EXPECT_TRUE(fileBytes(installed) == fileBytes(info.absoluteFilePath()));
        }
    }

    TestEnvironment env;
};

TEST_F(InstallerTest, InstallsProgramFolderAndRecordsInstallation) {
    const auto run = runSetup({"--prefix", env.programFolder()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    expectInstalledCopyOfStage();
    for (const char* program : {"tidewake", "twsetup"}) {
        EXPECT_TRUE(QFileInfo(env.programFolder() + program).isExecutable()) << program;
    }

    // Opened after the process has ended, so it reads what the installer actually wrote to disk.
    RegistryStore store(env.registryPath());
    ASSERT_TRUE(store.isOpen());
    const qint32 hkcu = tw30plus::HKEY_CURRENT_USER;
    const QString version = tw::setup::Installer::appVersion();
    const struct {
        QString key;
        QString name;
        QString text;
    } expected[] = {
        {kMain, "App Path", canonicalFolder(env.programFolder())},
        {kMain, "App Version", version},
        {kMain, "App Name", "tidewake"},
        {kComponents, "tidewake", version},
        {kComponents, "tw30plus", tw::setup::Installer::libVersion()},
        {kComponents, "hvncmctl", tw::build::cmCtlVersion},
        {kComponents, "hvnsbtmr", tw::build::sbTmrVersion},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        // The expected text gets one NUL appended, because the terminator is part of the stored
        // data.
        EXPECT_EQ(stringBytes(store, hkcu, e.key, e.name), e.text.toUtf8() + QByteArray(1, '\0'));
    }

    // Profile values belong to the browser.
    EXPECT_FALSE(store.queryValue(hkcu, kMain, "Current User"));
    // No Users key may appear either, so installing creates no profile.
    EXPECT_FALSE(store.keyExists(hkcu, "Software\\Halvorn\\TidewakeBrowser\\Users"));

    const QString library = canonicalFolder(env.programFolder()) + "libtw30plus.so";
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL), library);
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_SysInfoL), library);

    // A menu entry, but no claim on being the default browser.
    const QString launcher = env.root() + "/data/applications/tidewake.desktop";
    // The path is expected without quotes, which holds only while the program folder's path has no
    // character that needs them.
    EXPECT_TRUE(fileBytes(launcher).contains(
        "\nExec=" + QFile::encodeName(canonicalFolder(env.programFolder())) + "tidewake %u\n"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/config/mimeapps.list"));
}

TEST_F(InstallerTest, InstalledSetupReinstallsOverItselfWhileRunning) {
    ASSERT_EQ(runSetup({"--prefix", env.programFolder()}).exitCode, 0);
    const QString installedSetup = env.programFolder() + "twsetup";
    // Taken before the second run, to tell a replaced file from a rewritten one.
    const ino_t before = inodeOf(installedSetup);

    // The running program is one of the files being replaced: a rewrite in place would
    // fail ("text file busy"); a rename over it leaves the running copy alone.
    const auto again =
        runSetup({"--source", stageDir(), "--prefix", env.programFolder()}, installedSetup);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // A rewrite in place would keep the inode. The running program still holds the old one while
    // its replacement is written, so the number cannot be reused.
    EXPECT_NE(inodeOf(installedSetup), before);

    expectInstalledCopyOfStage();
    // No temporary files stay behind.
    const QStringList everything =
        QDir(env.programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Hidden entries are listed above but not here, so a leftover temporary file with a leading
    // dot makes the lists differ. Both come sorted by name and can be compared directly.
    const QStringList stage = QDir(stageDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(everything, stage);

    RegistryStore store(env.registryPath());
    EXPECT_EQ(stringBytes(store, tw30plus::HKEY_CURRENT_USER, kMain, "App Path"),
              canonicalFolder(env.programFolder()).toUtf8() + QByteArray(1, '\0'));
}

TEST_F(InstallerTest, WithoutPrefixInstallsIntoTheUsersDataFolder) {
    // No switches at all, so twsetup has to find both its source and its target by itself.
    const auto run = runSetup({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString folder = env.root() + "/data/halvorn/TidewakeBrowser/";
    EXPECT_TRUE(QFileInfo(folder + "tidewake").isExecutable());
    RegistryStore store(env.registryPath());
    // The folder exists by now, which canonicalFolder needs.
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL),
              canonicalFolder(folder) + "libtw30plus.so");
}

TEST_F(InstallerTest, PrefixThroughALinkRecordsTheRealFolder) {
    // The browser compares "App Path" with the folder it runs from, links resolved.
    const QString link = env.root() + "/linked";
    // The first argument is the target and the second the new link. Installing through /linked
    // must record the folder behind it.
    ASSERT_TRUE(QFile::link(env.programFolder(), link));
    ASSERT_EQ(runSetup({"--prefix", link}).exitCode, 0);
    RegistryStore store(env.registryPath());
    EXPECT_EQ(stringBytes(store, tw30plus::HKEY_CURRENT_USER, kMain, "App Path"),
              canonicalFolder(env.programFolder()).toUtf8() + QByteArray(1, '\0'));
}

TEST_F(InstallerTest, RefusesAndExplainsBadRuns) {
    // As root every folder is writable, so the unusable prefix lies below a plain file.
    const QString plainFile = env.root() + "/plain";
    {
        // The inner block closes the file before any setup run meets it.
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString emptySource = env.root() + "/empty";
    ASSERT_TRUE(QDir().mkpath(emptySource));

    const struct {
        QStringList args;
        // Runs that fail over folders or files end with 1, and a wrong command line ends with 2
        // and prints the usage.
        int exitCode;
        QString message;
    } cases[] = {
        {{"--prefix", plainFile + "/prog"}, 1, "cannot create the program folder " + plainFile},
        {{"--prefix", plainFile}, 1, plainFile + " exists and is not a folder"},
        {{"--source", emptySource, "--prefix", env.programFolder()},
         1,
         "lacks files of the installation: tidewake, twsetup, libtw30plus.so"},
        {{"--bogus"}, 2, "unknown switch: --bogus\nusage: twsetup [--prefix DIR] [--source DIR]"},
        {{"--prefix"}, 2, "--prefix needs a folder\nusage: twsetup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto run = runSetup(c.args);
        // Checked apart from the exit code, so a crash is not mistaken for a refusal.
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Only a part of the output is compared, so text around the message does not matter.
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // None of them recorded an installation.
    RegistryStore store(env.registryPath());
    // The registry is shared by all the runs above, so one look after the loop covers every case.
    EXPECT_FALSE(store.queryValue(tw30plus::HKEY_CURRENT_USER, kMain, "App Path"));
    EXPECT_FALSE(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL).size());
}

// The minor number is padded to two digits and the revision to four, while the major number stays
// as it is: 3, 1, 0 gives 3.01.0000.
TEST(InstallerVersionTest, WritesMinorAndRevisionWithFixedDigits) {
    EXPECT_EQ(tw::platform::versionText(3, 0, 12), "3.00.0012");
    EXPECT_EQ(tw::platform::versionText(3, 1, 0), "3.01.0000");
    EXPECT_EQ(tw::platform::versionText(12, 34, 5678), "12.34.5678");
}

}  // namespace
