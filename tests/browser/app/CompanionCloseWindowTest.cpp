// A companion program with unsaved work, started with a real browser window: the window's
// close asks it to close and leaves it to ask its user.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "browser/app/frmBrowser.h"
#include "browser/program/CompanionPrograms.h"
#include "platform/desktop/WindowCloser.h"
#include "tests/support/StartupFixture.h"
#include "tests/support/XvfbDisplay.h"

using tw::browser::CompanionPrograms;

namespace {

class CompanionClose : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        setText(kMain, "App Path", env->programFolder());
        env->setEnv("TW_COMPANION_LOG", dir.filePath("log.txt"));
        env->setEnv("TW_COMPANION_WINDOW", "1");
        env->setEnv("TW_COMPANION_ASKS", "1");
    }
    void TearDown() override {
        if (pid > 0) ::kill(pid_t(pid), SIGKILL);
        StartupFixture::TearDown();
    }

    // The companion's log once it holds `count` copies of `line`, or after ten seconds.
    QStringList logUntil(const QString& line, int count = 1) {
        QElapsedTimer t;
        t.start();
        QStringList lines;
        do {
            QFile f(dir.filePath("log.txt"));
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.count(line) >= count) break;
            QThread::msleep(20);
        } while (t.elapsed() < 10000);
        return lines;
    }

    QTemporaryDir dir;
    qint64 pid = 0;
};

}  // namespace

TEST_F(CompanionClose, AProgramThatAsksFirstOutlivesTheWindowAndIsNeverSignalled) {
    const tw::test::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << "no Xvfb";
    const QString helper = QString::fromLocal8Bit(TW_COMPANION_HELPER);
    setText(kDefaultUser, "RunApp1", helper);
    setNumber(kDefaultUser, "RunApp Close", 1);
    tw::browser::frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    pid = CompanionPrograms::instance().runAppIds()[0];
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(logUntil("window").contains("window"));

    window->close();
    const QString asked = QStringLiteral("asked %1").arg(pid);
    QStringList lines = logUntil(asked);
    EXPECT_TRUE(lines.contains(QStringLiteral("close-request %1").arg(pid)))
        << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(asked));
    EXPECT_FALSE(lines.contains(QStringLiteral("term %1").arg(pid)));
    EXPECT_EQ(::kill(pid_t(pid), 0), 0);

    // Later windows' closes ask the program again, never its question. The program reads
    // the requests in the order they were made, so once the last one is in, a request to the
    // question from the one before would be too.
    EXPECT_TRUE(tw::platform::WindowCloser::closeWindowsOf(pid));
    EXPECT_TRUE(tw::platform::WindowCloser::closeWindowsOf(pid));
    lines = logUntil(QStringLiteral("close-request %1").arg(pid), 3);
    EXPECT_EQ(lines.count(QStringLiteral("close-request %1").arg(pid)), 3)
        << lines.join('|').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("question-closed %1").arg(pid)));
}
