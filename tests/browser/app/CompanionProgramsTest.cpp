// Companion programs against real child processes: which are started, with what, and how
// they are closed again.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include "browser/program/CompanionPrograms.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/XvfbDisplay.h"

using tw::browser::CompanionPrograms;

namespace {

// Profile::regRead ignores the key, so this path only fills the argument that runApps expects.
const QString kUser = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Users\\Anna");

// The profile's values as the library reads them.
class Profile : public tw::test::FakeLibrary {
public:
    QHash<QString, QVariant> values;
    // A name that was never set reads as a string holding one NUL character, neither empty nor an
    // invalid QVariant. Names are lower-cased here and in set(), so lookups ignore case.
    QVariant regRead(const QString&, const QString& name, bool, qint32) override {
        return values.value(name.toLower(), QString(QChar(0)));
    }
    void set(const QString& name, const QVariant& v) { values.insert(name.toLower(), v); }
};

class Companions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        log = dir.filePath("log.txt");
        qputenv("TW_COMPANION_LOG", log.toLocal8Bit());
        // Set on purpose: the helper can only log startup-id=unset if the variable was taken out
        // of its environment.
        qputenv("DESKTOP_STARTUP_ID", "from-the-test");
        helper = QString::fromLocal8Bit(TW_COMPANION_HELPER);
        // Records the request and reports false without touching the process, so a helper that
        // ends was ended by something else.
        programs.setWindowCloser([this](qint64 pid) {
            asked << pid;
            return false;
        });
    }
    void TearDown() override {
        // An id of 0 marks a slot with nothing started, and kill() with 0 would signal the test's
        // own process group.
        for (qint64 pid : programs.runAppIds()) {
            if (pid > 0) ::kill(pid_t(pid), SIGKILL);
        }
        qunsetenv("DESKTOP_STARTUP_ID");
    }

    // Polls every 20 ms for up to ten seconds and returns the last lines read, which may be fewer
    // or more than asked for, so callers check the size.
    QStringList logLines(int atLeast) {
        QElapsedTimer t;
        t.start();
        QStringList lines;
        do {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.size() >= atLeast) break;
            QThread::msleep(20);
        } while (t.elapsed() < 10000);
        return lines;
    }

    QTemporaryDir dir;
    QString log, helper;
    Profile profile;
    CompanionPrograms programs;
    QList<qint64> asked;
};

}  // namespace

TEST_F(Companions, StartedWithoutArgumentsOrFocusAndClosedAskingFirst) {
    profile.set("RunApp1", helper);
    profile.set("RunApp2", dir.filePath("missing"));
    profile.set("RunApp3", helper);
    profile.set("RunApp Close", 1);
    QStringList list;
    EXPECT_TRUE(programs.runApps(profile, kUser, true, list, 0));
    // The missing program leaves an empty entry and id 0 in its slot, and the third still starts
    // in its own.
    EXPECT_EQ(list, QStringList({helper, QString(), helper}));
    const auto ids = programs.runAppIds();
    EXPECT_GT(ids[0], 0);
    EXPECT_EQ(ids[1], 0);
    EXPECT_GT(ids[2], 0);
    const QStringList started = logLines(2);
    ASSERT_EQ(started.size(), 2);
    // The two helpers run side by side and may log in either order, so lines are not matched to
    // ids.
    for (const QString& line : started) {
        EXPECT_TRUE(line.contains("args=0 startup-id=unset")) << line.toStdString();
        EXPECT_TRUE(line.endsWith("cwd=" + QFileInfo(helper).absolutePath())) << line.toStdString();
    }

    // Asked, and then left alone: neither ended nor forgotten.
    EXPECT_TRUE(programs.runApps(profile, kUser, true, list, 1));
    EXPECT_EQ(asked, QList<qint64>({ids[0], ids[2]}));
    // On SIGTERM the helper would add a "term" line, so an unchanged log shows that none was
    // recorded.
    EXPECT_EQ(logLines(2), started);
    EXPECT_EQ(::kill(pid_t(ids[0]), 0), 0);
    EXPECT_EQ(programs.runAppIds(), ids);
}

TEST_F(Companions, TheProfileSwitches) {
    struct Case {
        QVariant use;
        QVariant close;
        bool result;
        bool started;
        bool closed;
    };
    // With "RunApp Use" absent or "abc" the program starts, and 0 stops it. Only a close value of
    // 1, as number or text, leads to a request; 2 and 0 do not.
    const Case cases[] = {
        {QVariant(), 1, true, true, true},
        {0, 1, false, false, false},
        {1, 2, true, true, false},
        {1, 0, true, true, false},
        {QStringLiteral("abc"), QStringLiteral("1"), true, true, true},
    };
    for (const Case& c : cases) {
        // A line left from the previous case would satisfy logLines(1) before this helper had
        // written.
        QFile::remove(log);
        asked.clear();
        profile.values.clear();
        profile.set("RunApp1", helper);
        if (c.use.isValid()) profile.set("RunApp Use", c.use);
        profile.set("RunApp Close", c.close);
        QStringList list;
        EXPECT_EQ(programs.runApps(profile, kUser, true, list, 0), c.result);
        // The list is read either way.
        EXPECT_EQ(list.value(0), helper);
        EXPECT_EQ(programs.runAppIds()[0] > 0, c.started);
        if (c.started) {
            ASSERT_EQ(logLines(1).size(), 1);
        }
        const qint64 pid = programs.runAppIds()[0];
        // The third argument is false here, yet the first and last cases still expect a request.
        programs.runApps(profile, kUser, false, list, 1);
        EXPECT_EQ(!asked.isEmpty(), c.closed);
        if (pid > 0) ::kill(pid_t(pid), SIGKILL);
    }
}

TEST_F(Companions, TheOptionsDialogReadsWithoutStarting) {
    profile.set("RunApp2", helper);
    profile.set("RunApp Use", 0);
    QStringList list;
    EXPECT_FALSE(programs.runApps(profile, kUser, false, list, 0));
    EXPECT_EQ(list, QStringList({QString(), helper, QString()}));
    EXPECT_EQ(programs.runAppIds()[1], 0);
    // Gives a wrongly started helper time to create the log, which nothing else here writes.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(log));
}

// A display of its own, so that the close request is the only thing that can end the program.
TEST_F(Companions, AWindowedProgramIsAskedToCloseAndNotEnded) {
    const tw::test::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << "no Xvfb";
    qputenv("TW_COMPANION_WINDOW", "1");

    // Unlike the fixture's programs, this one has no recording closer set, so the request goes to
    // the real window.
    CompanionPrograms desktop;
    profile.set("RunApp1", helper);
    profile.set("RunApp Close", 1);
    QStringList list;
    desktop.runApps(profile, kUser, true, list, 0);
    const qint64 pid = desktop.runAppIds()[0];
    ASSERT_GT(pid, 0);
    // The helper logs "window" after a round trip to the display, so the window exists before the
    // request is made.
    ASSERT_EQ(logLines(2).size(), 2);  // started, window shown
    desktop.runApps(profile, kUser, true, list, 1);
    const QStringList lines = logLines(3);
    EXPECT_TRUE(lines.contains(QStringLiteral("close-request %1").arg(pid)))
        << lines.join('|').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("term %1").arg(pid)));

    qunsetenv("TW_COMPANION_WINDOW");
}
