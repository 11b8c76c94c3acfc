// The browser's reminder that starts twupdate: when it comes, what it writes, and that the
// program is started directly and without arguments.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "browser/program/AutoUpdateCheck.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/SystemInstall.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

const QString kProfile = QStringLiteral("\\TidewakeBrowser\\Users\\Default");

// Connects the shared module state to a library object in a private environment, so
// autoUpdateCheck runs without a browser window. Answers are queued before the call that asks;
// messages() keeps growing through a test, so its indexes count from the test's first dialog.
class AutoUpdateReminder : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    std::unique_ptr<TidewakeL> lib;

    void SetUp() override {
        // Set before anything is started, because a child process gets its copy of the environment
        // at launch.
        env.setEnv("TW_STANDIN_RECORD", record());
        lib.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(lib);
        lib->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
        resetModule1();
        Module1& m = module1();
        m.libraryObject = lib.get();
        m.userKey = kProfile;
        m.appPath = env.programFolder();
        m.mainSiteUrl = "http://www.tidewake.example/";
    }
    void TearDown() override {
        // The module state outlives the test, while lib is destroyed with the fixture after
        // TearDown, so the pointer has to go first.
        module1().libraryObject = nullptr;
        resetModule1();
    }
    QString record() const { return env.root() + "/started.txt"; }
    QString last() { return lib->regRead(kProfile, "Last AutoUpdate").toString(); }
    void setLast(const QString& value) { lib->regWrite(kProfile, "Last AutoUpdate", value); }
    // QFile::copy carries the permissions over, so the copy can be executed. It refuses to
    // overwrite, so a test can install the updater just once.
    void installUpdater() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TW_STANDIN_PATH), env.programFolder() + "twupdate"));
    }
};

}  // namespace

// An empty stamp counts as 0 days, so a new profile is not reminded at once. Unreadable text
// counts as 31, just past the limit, so a damaged stamp leads to a reminder. From 1 November to 14
// December it is 29 + 14 = 43 days.
TEST(AutoUpdateDays, StoredValues) {
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
    EXPECT_EQ(daysSinceAutoUpdate("", now), 0);
    EXPECT_EQ(daysSinceAutoUpdate(autoUpdateStamp(now.addDays(-31)), now), 31);
    EXPECT_EQ(daysSinceAutoUpdate(autoUpdateStamp(now.addDays(-30)), now), 30);
    EXPECT_EQ(daysSinceAutoUpdate("2026-11-01", now), 43);
    EXPECT_EQ(daysSinceAutoUpdate("soon", now), 31);
}

TEST_F(AutoUpdateReminder, PeriodicReminderComesAfterThirtyDays) {
    // Neither an empty stamp (0 days) nor one of exactly 30 days is past the limit, so no answer
    // is queued for these two calls.
    setLast("");
    EXPECT_FALSE(autoUpdateCheck(false));
    setLast(autoUpdateStamp(QDateTime::currentDateTime().addDays(-30)));
    EXPECT_FALSE(autoUpdateCheck(false));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    setLast(autoUpdateStamp(QDateTime::currentDateTime().addDays(-31)));
    dialogs.answer(tw::platform::vbNo);
    EXPECT_FALSE(autoUpdateCheck(false));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        "Tidewake Browser has determined that it is time to run AutoUpdate.\n\nClick Yes to run "
        "AutoUpdate or No to disable AutoUpdate checking\nfor another 30 days.");
    EXPECT_EQ(dialogs.messages()[0].title, "Tidewake III");
    // Declining puts the reminder off for another 30 days.
    EXPECT_EQ(daysSinceAutoUpdate(last(), QDateTime::currentDateTime()), 0);
}

TEST_F(AutoUpdateReminder, SystemInstallIsNotRemindedPeriodically) {
    // The user's program folder links to the package's programs, which carry its marker.
    const QString system = env.root() + "/usr-lib-tidewake";
    ASSERT_TRUE(QDir().mkpath(system));
    QFile marker(system + "/" + tw::platform::SystemInstall::markerName());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(QFile::copy(QStringLiteral(TW_STANDIN_PATH), system + "/twupdate"));
    // The marker lies beside the link's target and not in the program folder, so it is found only
    // by following the link.
    ASSERT_TRUE(QFile::link(system + "/twupdate", env.programFolder() + "twupdate"));

    setLast(autoUpdateStamp(QDateTime::currentDateTime().addDays(-31)));
    EXPECT_FALSE(autoUpdateCheck(false));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Asked for, the question still comes: the update program explains the package manager.
    dialogs.answer(tw::platform::vbNo);
    EXPECT_FALSE(autoUpdateCheck(true));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(AutoUpdateReminder, AskedReminderStartsTheUpdateProgram) {
    setLast("");
    dialogs.answer(tw::platform::vbNo);
    EXPECT_FALSE(autoUpdateCheck(true));
    EXPECT_EQ(last(), "") << "declining a reminder the user asked for writes nothing";

    // Missing program: the message, nothing written.
    dialogs.answer(tw::platform::vbYes);
    EXPECT_FALSE(autoUpdateCheck(true));
    // Message 0 is the question declined above, 1 is the question just accepted and 2 is the error
    // about the missing program.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages()[1].text,
              "Would you like Tidewake Browser to run it's AutoUpdate feature?");
    EXPECT_EQ(dialogs.messages()[2].text,
              "An error has occurred. The AutoUpdate program cannot be found.\nPlease reinstall "
              "Tidewake or visit http://www.tidewake.example/.");
    EXPECT_EQ(dialogs.messages()[2].title, "Tidewake III - Error");
    EXPECT_EQ(last(), "");

    installUpdater();
    dialogs.answer(tw::platform::vbYes);
    EXPECT_TRUE(autoUpdateCheck(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record()); }, 20000));
    QFile f(record());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.open(QIODevice::ReadOnly) && f.readAll() == "started 0\n"; }, 5000));
    EXPECT_EQ(daysSinceAutoUpdate(last(), QDateTime::currentDateTime()), 0);
}

// The real twupdate, started by the browser's reminder, runs as a program of its own and
// never maps the browser's library.
TEST_F(AutoUpdateReminder, StartsTheRealUpdateProgram) {
    for (const char* file : {"twupdate", "libtwdialogs.so"}) {
        ASSERT_TRUE(QFile::copy(tw::test::stageDir() + "/" + file, env.programFolder() + file))
            << file;
    }
    // UpdateInventory takes the installed version and the browser's folder from these two values.
    lib->regWrite("\\TidewakeBrowser\\Main", "App Version", "3.00.0001");
    lib->regWrite("\\TidewakeBrowser\\Main", "App Path", env.programFolder());
    dialogs.answer(tw::platform::vbYes);
    ASSERT_TRUE(autoUpdateCheck(true));

    const QString program = env.programFolder() + "twupdate";
    QString pid;
    auto maps = [&] {
        QFile f("/proc/" + pid + "/maps");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The reminder reports no process id, so the process is found by the target of its exe
            // link. The full path lies in this test's own folder, which keeps any other twupdate
            // on the machine from matching.
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                if (QFileInfo("/proc/" + entry + "/exe").symLinkTarget() == program) pid = entry;
            }
            // Without waiting for Qt's widget library, the maps could be read before the loader
            // has mapped anything, and the absence of libtw30plus would prove nothing.
            return !pid.isEmpty() && maps().contains("libQt6Widgets");
        },
        20000));
    EXPECT_TRUE(maps().contains(env.programFolder() + "libtwdialogs.so"));
    EXPECT_FALSE(maps().contains("libtw30plus"));
    ::kill(pid.toInt(), SIGTERM);
    // The exe link stops resolving once the process has ended, even if nobody has collected its
    // exit status yet.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !QFileInfo::exists("/proc/" + pid + "/exe"); }, 20000));
}

int main(int argc, char** argv) {
    // Made before the tests run, because the waits in them process events through the application
    // object.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
