// The real programs as separate processes: twsetup installs, tidewake starts on the
// go-home page, closes on SIGTERM like a user closing it, and leaves its settings.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using tw::platform::RegistryStore;

namespace {
// The constant exceeds the largest qint32 (0x7FFFFFFF), so it is written unsigned and cast; it
// becomes -2147483647 with the same bits.
constexpr qint32 kHkcu = static_cast<qint32>(0x80000001u);

// Returns a marker for an absent value, so a check can tell it from one stored as empty text. One
// trailing zero byte is dropped: the bytes "abc\0" read as "abc", and data without a terminator
// passes unchanged.
QString readText(RegistryStore& store, const QString& key, const QString& name) {
    const auto v = store.queryValue(kHkcu, key, name);
    if (!v) return QStringLiteral("<missing>");
    QByteArray data = v->data;
    if (data.endsWith('\0')) data.chop(1);
    return QString::fromUtf8(data);
}

// Looks in the event file before asking about the process, so a line left by a process that has
// already ended still counts. An ended process without the line fails at once instead of using up
// the timeout.
bool waitForLine(const QString& file, const QString& line, QProcess& process, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (tw::test::eventLines(file).contains(line)) return true;
        if (process.state() == QProcess::NotRunning) return false;
        QThread::msleep(50);
    }
    return false;
}
}  // namespace

TEST(StartupE2E, InstallStartShowGoHomeCloseAndSave) {
    tw::test::TestEnvironment env;
    const QString prefix = env.programFolder();

    QProcess setup;
    setup.start(tw::test::stageDir() + "/twsetup", {"--prefix", prefix});
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
    {
        // The user declined the default-browser offer earlier, so the start waits for nothing.
        RegistryStore store(env.registryPath());
        // Four zero bytes are a REG_DWORD of 0. The value has to be stored before the browser
        // starts, since the test has nobody to answer a question.
        const QByteArray never(4, '\0');
        ASSERT_TRUE(store.setValue(kHkcu, "Software\\Halvorn\\TidewakeBrowser\\Users\\Default",
                                   "Default Browser", tw::platform::REG_DWORD, never));
    }

    const QString events = env.root() + "/events.log";
    QProcess browser;
    // The environment set on a QProcess replaces the inherited one entirely, so the two extra
    // variables go into a copy of this process's own.
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert("TIDEWAKE_EVENTS", events);
    pe.insert("QT_QPA_PLATFORM", "offscreen");
    browser.setProcessEnvironment(pe);
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(prefix + "tidewake", {});
    ASSERT_TRUE(browser.waitForStarted(10000));

    const bool loaded =
        waitForLine(events, "document-complete res://tw30plus.dll/gohome.htm", browser, 120000);
    // A failed load is only recorded here, so the test still goes on to end the browser and look
    // at its settings.
    EXPECT_TRUE(loaded) << "the go-home page never finished loading";
    EXPECT_TRUE(waitForLine(events, "window-shown", browser, 5000));

    ::kill(static_cast<pid_t>(browser.processId()), SIGTERM);
    ASSERT_TRUE(browser.waitForFinished(60000));
    // A process that dies of the signal itself reports CrashExit, so NormalExit shows that SIGTERM
    // was handled.
    EXPECT_EQ(browser.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(waitForLine(events, "closed", browser, 1000));

    // Opened only after the browser has ended, so the checks read what it left behind at exit.
    RegistryStore store(env.registryPath());
    const QString main = "Software\\Halvorn\\TidewakeBrowser\\Main";
    const QString user = "Software\\Halvorn\\TidewakeBrowser\\Users\\Default";
    EXPECT_EQ(readText(store, main, "App Path"), prefix);
    EXPECT_EQ(readText(store, main, "App Name"), "tidewake");
    // The value changes from run to run, so only its presence is checked.
    EXPECT_NE(readText(store, main, "LastTimeDate"), "<missing>");
    EXPECT_EQ(readText(store, user, "User LastPage"), "res://tw30plus.dll/gohome.htm");
    EXPECT_EQ(readText(store, user, "ToolbarState"), "111111111111111210135711");
    EXPECT_TRUE(store.queryValue(kHkcu, user, "DizUzar Last Width").has_value());
    // No lock file of the ended process is left behind.
    EXPECT_TRUE(QDir(env.runtimeDir()).entryList({"tidewake-*"}, QDir::Files).isEmpty());
}
