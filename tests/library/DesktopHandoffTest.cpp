/*
 * Checks that a mailto address reaches the desktop's mail program complete, and that the hand-off
 * reports failure when no such program exists. The fixture builds an empty private desktop; one
 * test adds a script as the mail program, which saves the address for comparison.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "library/windows/BugReport.h"
#include "platform/dialogs/DesktopHandoff.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TopLevelWindows.h"

using tw::platform::QtDesktopHandoff;

namespace {

// The desktop's own hand-off, in a private desktop whose programs the test provides.
class DesktopHandoffTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library_services");
        // With these emptied, the hand-off cannot pick a tool by desktop name, fall back to a
        // browser from BROWSER, or use the real display.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "BROWSER", "DISPLAY"}) {
            env.setEnv(name, "");
        }
        env.setEnv("XDG_DATA_DIRS", env.root() + "/system-data");
        env.setEnv("XDG_CONFIG_DIRS", env.root() + "/system-config");
        QDir().mkpath(env.root() + "/data/applications");
    }
    void write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }
    // A mail program that records the address it was given.
    void installMailProgram() {
        // The script saves just its first argument, so an address split in two would come out
        // short. Moving the finished file into place keeps the test from reading it too early.
        const QString program = env.programFolder() + "mail";
        write(program, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" '" +
                           QFile::encodeName(record()) + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(env.root() + "/data/applications/mail.desktop",
              "[Desktop Entry]\nType=Application\nName=Mail\nExec=" + QFile::encodeName(program) +
                  " %u\nMimeType=x-scheme-handler/mailto;\n");
        // Naming the script as the default for mailto spares the desktop a choice between
        // candidates.
        write(env.root() + "/config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n");
    }
    QString record() const { return env.root() + "/handed-over"; }

    tw::test::TestEnvironment env;
};

TEST_F(DesktopHandoffTest, WithoutAMailProgramTheHandoffFails) {
    const QUrl mail = tw::library::BugReport::mailAddress("b@x.example", "Anna", "3", "text");
    // No launcher or default was installed, so nothing on this desktop claims mailto, and
    // openUrl() has to say so.
    EXPECT_FALSE(QtDesktopHandoff().openUrl(mail));
}

TEST_F(DesktopHandoffTest, MailProgramReceivesTheWholeAddress) {
    installMailProgram();
    // xdg-open starts desktop programs only in a session with a display.
    env.setEnv("WAYLAND_DISPLAY", "tidewake-test");
    // The & and the line break would end or damage the body if they were not encoded.
    const QUrl mail =
        tw::library::BugReport::mailAddress("b@x.example", "Anna", "3", "one & two\nthree");
    ASSERT_TRUE(QtDesktopHandoff().openUrl(mail));
    QFile handed(record());
    // The mail program runs on its own after openUrl() returns; this waits up to 30 seconds for
    // its record.
    for (int i = 0; i < 300 && !handed.exists(); ++i) QThread::msleep(100);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    // The comparison uses the encoded form, since that is what a program receives on its command
    // line.
    EXPECT_EQ(QString::fromUtf8(handed.readAll()), mail.toString(QUrl::FullyEncoded));
}

}  // namespace
