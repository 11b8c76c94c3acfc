/*
 * Checks that a profile shortcut is a valid desktop entry and hands the profile name to the
 * program unchanged. A stub script takes the browser's place and writes its arguments to a file;
 * gio starts the shortcut as a desktop would, and the test waits for that file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "library/profiles/ProfileShortcut.h"
#include "tests/support/TestEnvironment.h"

using tw::library::ProfileShortcut;

namespace {

// Gives the exit code, or -1 if the program did not start, crashed or took over 30 seconds. Error
// text is merged into the output so that a failure can show it.
int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return -1;
    if (output) *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The desktop's own launcher starts the shortcut; the program it names records its arguments.
TEST(ProfileShortcutOnTheDesktop, IsValidAndStartsThatProfile) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    const QString gio = QStandardPaths::findExecutable("gio");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils missing";
    ASSERT_FALSE(gio.isEmpty()) << "libglib2.0-bin missing";
    tw::test::TestEnvironment env;
    const QString target = env.programFolder() + "tidewake";
    const QString record = env.root() + "/arguments";
    {
        // The inner block closes the stub before it is run. Until then its text may still be
        // buffered, and Linux refuses to execute a file that is open for writing.
        QFile stub(target);
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        // The record is written under another name and then moved, so it never appears half-filled
        // to the waiting test.
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" '" +
                   QFile::encodeName(record) + "'\n");
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Quotes, %, $, backticks, * and ; mean something to a shell or to an Exec line; here they
    // must arrive as plain text.
    for (const char* profile : {"Anna", "O'Brien & Co", "100% $HOME `id` *", "Zoë; rm -rf x"}) {
        const QString name = QString::fromUtf8(profile);
        const QString shortcut =
            ProfileShortcut::createProfileShortcut(target, {"-p", name}, "Tidewake for " + name);
        ASSERT_FALSE(shortcut.isEmpty()) << profile;
        QByteArray complaints;
        EXPECT_EQ(run(validator, {shortcut}, &complaints), 0) << complaints.constData();

        // A record left by the previous profile would end the wait below at once.
        QFile::remove(record);
        ASSERT_EQ(run(gio, {"launch", shortcut}, &complaints), 0) << complaints.constData();
        QFile arguments(record);
        // gio can return before the program has run, so this waits up to 30 seconds (300 times 100
        // ms).
        for (int i = 0; i < 300 && !arguments.exists(); ++i) QThread::msleep(100);
        ASSERT_TRUE(arguments.open(QIODevice::ReadOnly)) << profile;
        EXPECT_EQ(QString::fromUtf8(arguments.readAll()), "-p\n" + name + "\n");
    }
}

}  // namespace
