// A system install's per-user program folder: made of links on first start, mended after an
// upgrade, never touching the user's files; and twsetup run from a system install.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/com/ComRegistration.h"
#include "platform/files/SystemInstall.h"
#include "platform/registry/RegistryStore.h"
#include "setup/Installer.h"
#include "setup/UserProgramFolder.h"
#include "tests/setup/SetupRun.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::ComRegistration;
using tw::platform::RegistryStore;
using tw::setup::UserProgramFolder;
using tw::test::stageDir;

namespace {

const QString kMain = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QStringList kPrograms = {"tidewake", "twupdate", "twsetup", "libtw30plus.so",
                               "libtwdialogs.so"};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class UserProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package's folder: twsetup is a real file there, so that run from it, it knows
        // where it is; the other programs may stand in as links to the build's.
        ASSERT_TRUE(QDir().mkpath(system));
        for (const QString& name : kPrograms) {
            if (name == "twsetup") {
                ASSERT_TRUE(QFile::copy(stageDir() + "/twsetup", system + name));
            } else {
                ASSERT_TRUE(QFile::link(stageDir() + "/" + name, system + name))
                    << name.toStdString();
            }
        }
        ASSERT_TRUE(writeFile(system + tw::platform::SystemInstall::markerName(), "package\n"));
    }

    // Every program of the system folder is a link in the user's folder, and the user's
    // folder is the recorded installation with its library registered.
    void expectLinkedInstallation(const QString& folder) {
        for (const QString& name : kPrograms) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QFileInfo(folder + name).symLinkTarget(), system + name);
        }
        RegistryStore store(env.registryPath());
        EXPECT_EQ(store.queryValue(tw30plus::HKEY_CURRENT_USER, kMain, "App Path")->data,
                  ComRegistration::encodeString(folder));
        EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL),
                  folder + "libtw30plus.so");
        EXPECT_TRUE(UserProgramFolder::isReady(system, folder));
    }

    tw::test::TestEnvironment env;
    const QString system = env.root() + "/usr/lib/tidewake/";
    const QString user = env.root() + "/data/halvorn/TidewakeBrowser/";
};

TEST_F(UserProgramFolderTest, FirstStartLinksTheProgramsIntoTheUsersFolder) {
    EXPECT_FALSE(UserProgramFolder::isReady(system, user));
    QString error;
    const QString folder = UserProgramFolder::forProgram(system, &error);
    ASSERT_EQ(folder, user) << error.toStdString();
    expectLinkedInstallation(user);
    // The package brings the menu entry; a per-user copy would outlive the package.
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/data/applications/tidewake.desktop"));
    // Nothing is written beside the shared programs.
    EXPECT_EQ(QDir(system).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              kPrograms.size() + 1);
}

TEST_F(UserProgramFolderTest, AnyOtherFolderIsItsOwnProgramFolder) {
    QString error;
    EXPECT_EQ(UserProgramFolder::forProgram(stageDir(), &error), stageDir() + "/");
    EXPECT_FALSE(QFileInfo::exists(user));
}

TEST_F(UserProgramFolderTest, UpgradeMendsTheLinksAndLeavesTheUsersFiles) {
    QString error;
    ASSERT_EQ(UserProgramFolder::forProgram(system, &error), user) << error.toStdString();
    const QByteArray bookmarks = "format=qdf3\r\nthe user's own bookmarks\r\n";
    ASSERT_TRUE(writeFile(user + "twbmk_Tidewake.hvn", bookmarks));
    ASSERT_TRUE(writeFile(user + "twh_anna.dat", "history"));
    // The new version brings a library more, and the user had removed a link meanwhile.
    ASSERT_TRUE(QFile::link(stageDir() + "/libtwdialogs.so", system + "libtwextra.so"));
    ASSERT_TRUE(QFile::remove(user + "twupdate"));
    EXPECT_FALSE(UserProgramFolder::isReady(system, user));

    ASSERT_EQ(UserProgramFolder::forProgram(system, &error), user) << error.toStdString();
    expectLinkedInstallation(user);
    EXPECT_EQ(QFileInfo(user + "libtwextra.so").symLinkTarget(), system + "libtwextra.so");
    EXPECT_EQ(fileBytes(user + "twbmk_Tidewake.hvn"), bookmarks);
    EXPECT_EQ(fileBytes(user + "twh_anna.dat"), "history");
}

TEST_F(UserProgramFolderTest, ACopiedInstallationBecomesLinksAndKeepsItsFiles) {
    // Installed earlier from a build into the same folder, then the package came.
    ASSERT_EQ(tw::test::runSetup({"--prefix", user}).exitCode, 0);
    ASSERT_FALSE(QFileInfo(user + "tidewake").isSymLink());
    ASSERT_TRUE(writeFile(user + "twlnk_Tidewake.hvn", "links"));
    EXPECT_FALSE(UserProgramFolder::isReady(system, user));

    QString error;
    ASSERT_EQ(UserProgramFolder::forProgram(system, &error), user) << error.toStdString();
    expectLinkedInstallation(user);
    EXPECT_EQ(fileBytes(user + "twlnk_Tidewake.hvn"), "links");
}

TEST_F(UserProgramFolderTest, SetupFromTheSystemFolderLinksInsteadOfCopying) {
    const auto run = tw::test::runSetup({}, system + "twsetup");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    expectLinkedInstallation(user);
}

TEST_F(UserProgramFolderTest, AnUnusableHomeIsExplained) {
    // As root every folder is writable, so the user's folder lies below a plain file.
    ASSERT_TRUE(writeFile(env.root() + "/data/halvorn", "in the way"));
    QString error;
    EXPECT_TRUE(UserProgramFolder::forProgram(system, &error).isEmpty());
    EXPECT_TRUE(error.contains("cannot create the program folder")) << error.toStdString();
}

}  // namespace
