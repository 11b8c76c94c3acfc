// A setup program that carries its programs: run as the update wizard runs it (no arguments),
// it replaces the programs of the recorded installation and nothing else, or nothing at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/com/ComRegistration.h"
#include "platform/files/SystemInstall.h"
#include "platform/registry/RegistryStore.h"
#include "setup/Installer.h"
#include "setup/SetupPayload.h"
#include "setup/SetupRelease.h"
#include "tests/setup/SetupRun.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::RegistryStore;
using tw::setup::SetupPayload;
using tw::setup::SetupRelease;

namespace {

const QString kMain = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
// Also the list handed to SetupPayload::write. The two libraries stand before twupdate, the
// program that the failure test blocks.
const QStringList kPrograms = {"libtw30plus.so", "libtwdialogs.so", "twupdate", "twsetup",
                               "tidewake"};
// None of these names is in kPrograms, so the bundle does not carry them and their bytes must
// survive every run.
const QStringList kUserFiles = {"twbmk_Default.qdf3", "links.qdf4", "history.dat"};

// Every file gets the owner's execute bit, programs and user files alike; a test that needs a file
// without it has to take it away afterwards. The file is closed first, so that its bytes are
// written out before anyone reads or runs it.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A missing file gives a text of its own, so a failed comparison tells it apart from an empty one.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sets up an installation recorded in the registry and a bundle with newer programs. The contents
// are short texts, "old", "new" or "user's" followed by the file name, so one comparison shows
// where a file came from. Only the bundle is ever run, as a child process that finds the
// installation through the registry.
class BundleInstall : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    QString folder;  // the installation, not the default folder
    QString bundle;

    void SetUp() override {
        folder = env.root() + "/custom/";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : kPrograms) put(folder + name, "old " + name.toUtf8());
        for (const QString& name : kUserFiles) put(folder + name, "user's " + name.toUtf8());
        // This record is what leads the setup program to the folder, since the tests pass it no
        // arguments.
        setText("App Path", folder);
        setText("App Version", "3.00.0001");

        const QString source = env.root() + "/release";
        QDir().mkpath(source);
        for (const QString& name : kPrograms) put(source + "/" + name, "new " + name.toUtf8());
        SetupRelease release;
        // Ends up as the text of "Update Serial", while the two versions below end up as "App
        // Version" and as the component version of tw30plus.
        release.serial = 1767225600;
        release.versions = {{"tidewake", "3.01.0000"}, {"tw30plus", "3.01.0002"}};
        bundle = env.root() + "/twsetup-3.01.0000.run";
        QString error;
        // The staged twsetup is the head of the bundle, so the finished file runs as that program
        // and finds the new programs within itself.
        ASSERT_TRUE(SetupPayload::write(tw::test::stageDir() + "/twsetup", source, kPrograms,
                                        release.toText(), bundle, &error))
            << error.toStdString();
    }

    void setText(const QString& name, const QString& value) {
        RegistryStore store;
        ASSERT_TRUE(store.setValue(tw30plus::HKEY_CURRENT_USER, kMain, name, tw::platform::REG_SZ,
                                   tw::platform::ComRegistration::encodeString(value)));
    }
    // Opens the store anew for each read, so that it shows what the child process has written
    // since.
    QString text(const QString& key, const QString& name) {
        RegistryStore store;
        const auto v = store.queryValue(tw30plus::HKEY_CURRENT_USER, key, name);
        if (!v) return "<missing>";
        QByteArray d = v->data;
        // Stored text may end with a zero byte, which would spoil the comparison with a plain
        // string.
        if (d.endsWith('\0')) d.chop(1);
        return QString::fromUtf8(d);
    }
    // Names that begin with a dot are listed only when Hidden is asked for; without it the list
    // would be empty whatever was left behind.
    QStringList leftovers() const {
        return QDir(folder).entryList({".twsetup-*"}, QDir::AllEntries | QDir::Hidden);
    }
    void expectOldInstallation(const std::string& why) {
        for (const QString& name : kPrograms)
            EXPECT_EQ(bytesOf(folder + name), "old " + name.toUtf8()) << why;
        for (const QString& name : kUserFiles)
            EXPECT_EQ(bytesOf(folder + name), "user's " + name.toUtf8()) << why;
        EXPECT_EQ(text(kMain, "App Version"), "3.00.0001") << why;
        EXPECT_TRUE(leftovers().isEmpty()) << why << leftovers().join(",").toStdString();
    }
};

}  // namespace

TEST_F(BundleInstall, ReplacesTheProgramsOfTheRecordedInstallationOnly) {
    // Where the update wizard places it: beside the programs.
    {
        // A stale registration, for a library outside the installation, which the run has to
        // replace with the one in the folder. The block closes the store before the setup program
        // starts.
        RegistryStore store;
        ASSERT_TRUE(tw::platform::ComRegistration::registerLibrary(
            store, env.root() + "/elsewhere/libtw30plus.so"));
    }
    const QString placed = folder + "twsetup-3.01.0000.run";
    // A copy is run because the setup program removes the file it was started from when it is
    // done.
    ASSERT_TRUE(QFile::copy(bundle, placed));
    const tw::test::SetupRun run = tw::test::runSetup({}, placed);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("3.01.0000")) << run.out.toStdString();

    for (const QString& name : kPrograms)
        EXPECT_EQ(bytesOf(folder + name), "new " + name.toUtf8()) << name.toStdString();
    for (const QString& name : kUserFiles)
        EXPECT_EQ(bytesOf(folder + name), "user's " + name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "tidewake").isExecutable());
    EXPECT_FALSE(QFile::exists(placed)) << "the placed copy has done its work";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(",").toStdString();
    EXPECT_FALSE(QFileInfo::exists(tw::setup::Installer::defaultTarget()))
        << "nothing goes to the default folder";

    // The path is recorded in its canonical form, with links resolved. canonicalFilePath() gives
    // no trailing slash for a folder, so one is added here.
    EXPECT_EQ(text(kMain, "App Path"), QFileInfo(folder).canonicalFilePath() + "/");
    EXPECT_EQ(text(kMain, "App Version"), "3.01.0000");
    EXPECT_EQ(text("Software\\Halvorn\\Components", "tw30plus"), "3.01.0002");
    EXPECT_EQ(text(kMain, "Update Serial"), "1767225600");
    RegistryStore store;
    EXPECT_EQ(tw::platform::ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL),
              QFileInfo(folder).canonicalFilePath() + "/libtw30plus.so")
        << "registered again, over the stale registration";
}

// Each case spoils one thing, runs the bundle and expects exit code 1, a message that names the
// cause, and the same files, version and folder contents as before.
TEST_F(BundleInstall, AnyFailureLeavesTheOldInstallationWorking) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
        QString error;
    } cases[] = {
        {"a program cannot be replaced (after the libraries were)",
         [&] {
             // A folder that is not empty takes the program's place. A file cannot be renamed over
             // it, not even by root, so the replacement fails whoever runs the test.
             QFile::remove(folder + "twupdate");
             QDir().mkpath(folder + "twupdate/busy");
         },
         "twupdate"},
        {"the carried programs were altered",
         [&] {
             QFile f(bundle);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Changes a single byte near the end of the bundle. Reading moves the position on,
             // hence the second seek, and XOR with a value other than zero is certain to give a
             // different byte.
             f.seek(f.size() - 200);
             const QByteArray b = f.read(1);
             f.seek(f.size() - 200);
             f.write(QByteArray(1, static_cast<char>(b[0] ^ 0x55)));
         },
         "damaged"},
        {"a system install", [&] { put(folder + tw::platform::SystemInstall::markerName(), ""); },
         "package manager"},
        {"a user's folder of links to a system install",
         [&] {
             // Here the marker lies in the system folder only, so the system install can be
             // recognised only by following the link. The linked file holds "old tidewake", so the
             // check of the old installation reads the expected bytes through the link.
             const QString system = env.root() + "/system/";
             QDir().mkpath(system);
             put(system + tw::platform::SystemInstall::markerName(), "");
             put(system + "tidewake", "old tidewake");
             QFile::remove(folder + "tidewake");
             QFile::link(system + "tidewake", folder + "tidewake");
         },
         "package manager"},
    };
    for (const Case& c : cases) {
        // Runs again for every case, beyond the call the test framework makes, because the case
        // before removed the folder and may have damaged the bundle, which is written afresh here.
        SetUp();
        c.arrange();
        const tw::test::SetupRun run = tw::test::runSetup({}, bundle);
        EXPECT_EQ(run.exitCode, 1) << c.why;
        EXPECT_TRUE(run.err.contains(c.error)) << c.why << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Tidewake Browser was not installed.")) << c.why;
        // The first case itself deleted twupdate to make room for the folder, so the old file is
        // put back before the comparison; otherwise the test's own change would count as damage.
        if (QFileInfo(folder + "twupdate").isDir()) {
            QDir(folder + "twupdate").removeRecursively();
            put(folder + "twupdate", "old twupdate");
        }
        expectOldInstallation(c.why);
        // Clears away the marker and the link as well. A marker left from the third case would
        // make the fourth one fail for the wrong reason.
        QDir(folder).removeRecursively();
    }
}

TEST(SetupPayloadTest, ReadsWhatItWroteAndRefusesUnsafeNames) {
    tw::test::TestEnvironment env;
    const QString source = env.root() + "/src";
    QDir().mkpath(source);
    // The large file ends in different bytes, so a copy that was cut short or put together wrongly
    // would show.
    put(source + "/prog", QByteArray(100000, 'x') + "end");
    put(source + "/data.png", "picture");
    // put() made the picture executable; taking that away gives the bundle one file with the
    // execute bit and one without, and both must come out as they went in.
    QFile::setPermissions(source + "/data.png", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString head = env.root() + "/head";
    put(head, "#!/bin/sh\nexit 0\n");
    const QString out = env.root() + "/out.run";
    ASSERT_TRUE(
        SetupPayload::write(head, source, {"prog", "data.png"}, "serial=5\n", out, nullptr));
    // The head stays unchanged at the start of the bundle, which is what lets the system run the
    // whole file as that program.
    EXPECT_TRUE(bytesOf(out).startsWith("#!/bin/sh\nexit 0\n"));
    QString error;
    const auto payload = SetupPayload::read(out, &error);
    ASSERT_TRUE(payload) << error.toStdString();
    EXPECT_EQ(payload->names(), (QStringList{"prog", "data.png"}));
    EXPECT_EQ(payload->release(), "serial=5\n");
    const QString into = env.root() + "/into";
    QDir().mkpath(into);
    ASSERT_TRUE(payload->extract(into, &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(into + "/prog"), bytesOf(source + "/prog"));
    EXPECT_TRUE(QFileInfo(into + "/prog").isExecutable());
    EXPECT_FALSE(QFileInfo(into + "/data.png").isExecutable());

    EXPECT_FALSE(SetupPayload::read(head, &error)) << "a plain program carries nothing";
    // No payload and no error text together mean that the file carries nothing, which a caller can
    // tell from a damaged bundle, where a message is given.
    EXPECT_TRUE(error.isEmpty());
    // Names are joined to the target folder when files are extracted: "../x" would climb out of
    // it, "a/b" would reach into a subfolder, and an empty name would mean the folder itself.
    for (const char* name : {"../x", "a/b", ".hidden", ""})
        EXPECT_FALSE(SetupPayload::isSafeName(name)) << name;
    EXPECT_FALSE(SetupRelease::fromText("tidewake=3.01.0000\n")) << "no serial";
    EXPECT_EQ(SetupRelease::fromText("serial=7\ntidewake=3.01.0000\n")->serial, 7);
}
