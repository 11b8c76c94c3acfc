// The internal command dispatcher against a window stand-in that records what it is told.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "browser/commands/CommandDispatcher.h"
#include "browser/commands/CommandTarget.h"
#include "browser/program/LibraryInit.h"
#include "browser/program/Module1.h"
#include "browser/program/SettingsLoader.h"
#include "tests/support/StartupFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;
using namespace tw::platform;

namespace {
// Runs addresses through runInternalCommand() and compares what the dispatcher tells its window,
// without creating one. The target turns each action into a line of text, and the fixture's run()
// returns those lines for one address. Messages and questions bypass the target and land in the
// shared dialogs recorder, so the tests check the two separately. Expected addresses partly come
// from Module1, which SetUp fills by initialising the library and loading the settings.
class RecordingTarget : public CommandTarget {
public:
    QStringList calls;
    void navigate(const QString& a) override { calls << "navigate " + a; }
    QString currentAddress() const override { return "http://site.example/dir/page.htm"; }
    void goingTo() override { calls << "goingTo"; }
    void atRest() override { calls << "atRest"; }
    void restoreAddressBox() override { calls << "restore"; }
    void pressBack() override { calls << "back"; }
    void refresh(int level) override { calls << QString("refresh %1").arg(level); }
    void redraw() override { calls << "redraw"; }
    void showInSidePanel(const QString& a, const QString& t, const QString& l,
                         const QString& s) override {
        calls << QString("side %1|%2|%3|%4").arg(a, t, l, s);
    }
    void hideSidePanel() override { calls << "hide side"; }
    void activateSideView(int v) override { calls << QString("view %1").arg(v); }
    void addCurrentPageToBookmarks(bool prompt) override {
        calls << QString("bookmark %1").arg(prompt);
    }
    void openMessageWindow() override { calls << "message window"; }
};

class CommandDispatch : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Stored first, so that both start-up steps below find it. If either of them fails, the
        // fatal assertion keeps the test body from running.
        setText(kMain, "App Path", env->programFolder());
        ASSERT_TRUE(initLibrary());
        ASSERT_TRUE(loadSettings());
    }
    // Uses a fresh target for each address, so calls never carry over. The list is taken as soon
    // as the dispatcher returns, so work it put off until later would not appear.
    QStringList run(const QString& address) {
        RecordingTarget target;
        runInternalCommand(address, target);
        return target.calls;
    }
};

// Serves both as the expected text and, in the Messages test, as the mark of the cases that must
// not reach atRest.
const QString kDispatchError =
    "An error occurred while processing the\nTidewake Internal Commands. They will\nnot be "
    "processed.";
}  // namespace

// Compares whole call lists, so an extra, missing or reordered call fails. Even an unknown word or
// an ignored argument must still pass through goingTo, atRest and restore.
TEST_F(CommandDispatch, CommandTable) {
    TidewakeL* lib = module1().libraryObject;
    const Module1& m = module1();
    struct Case {
        QString address;
        QStringList calls;  // between goingTo and atRest
    };
    // The first case shows that command and argument are both lower-cased. Without an argument
    // nav.main navigates to an empty address, and reload.main refreshes at level 0 where
    // reload2.main(3) passes 3. Views 5 and 6 are ignored, and surf.shell.noprompt neither reaches
    // the target nor asks anything.
    const Case cases[] = {
        {"TIC:SURF.TO(HTTP://X.Example/A)", {"navigate http://x.example/a"}},
        {"tic:nav.main", {"navigate "}},
        {"tic:nav.main2(http://y.example/)", {"navigate http://y.example/", "hide side"}},
        {"tic:nav.home", {"navigate " + m.mainSiteUrl}},
        {"tic:nav.search", {"navigate " + m.searchSiteUrl}},
        {"tic:nav.err(dnserror.htm)",
         {"navigate " + lib->GetUrl("main") + "err_codes/dnserror.htm#nb"}},
        {"tic:nav.back.main(1)", {"back"}},
        {"tic:reload.main", {"refresh 0"}},
        {"tic:reload2.main(3)", {"refresh 3"}},
        {"tic:refresh.main", {"redraw"}},
        {"tic:nav.winfo(notes.htm)", {"side http://site.example/dir/notes.htm|Web Info||normal"}},
        {"tic:nav.side(http://z.example/)", {"side http://z.example/|Web Info||"}},
        {"tic:hide.side", {"hide side"}},
        {"tic:winfo.activate(2)", {"view 2"}},
        {"tic:winfo.activate(5)", {}},
        {"tic:winfo.activate(6)", {}},
        {"tic:bookmarks.addnew", {"bookmark 1"}},
        {"tic:bookmarks.addnew.noprompt(ERR_URL)", {"bookmark 0"}},
        {"tic:icq.form.display", {"message window"}},
        {"tic:browser.update", {"navigate " + lib->GetUrl("update") + m.appVersion + "/"}},
        {"tic:browserurl.channel(News)", {"navigate http://news." + lib->GetUrl("base")}},
        {"tic:surf.shell.noprompt(rm -rf /)", {}},
        {"tic:options.showtidewake", {}},
        {"tic:no.such.word", {}},
    };
    for (const Case& c : cases) {
        const QStringList calls = run(c.address);
        const QStringList expected =
            QStringList{"goingTo"} + c.calls + QStringList{"atRest", "restore"};
        EXPECT_EQ(calls, expected) << c.address.toStdString();
    }
    // Checked once after the loop, since no case in the table may show a message.
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// These prefixes skip the goingTo step but still end with atRest and restore. Case does not
// matter, and ticmain does nothing in between.
TEST_F(CommandDispatch, LongerPrefixes) {
    EXPECT_EQ(run("ticmain:anything"), (QStringList{"atRest", "restore"}));
    EXPECT_EQ(run("TICICQ:x"), (QStringList{"message window", "atRest", "restore"}));
    // The one address fills three arguments of the side panel, while ticwebinfo below resolves its
    // name against the page's folder and passes a fixed title.
    EXPECT_EQ(run("ticsurfto:http://s.example/"),
              (QStringList{"side http://s.example/|http://s.example/|http://s.example/|help",
                           "atRest", "restore"}));
    EXPECT_EQ(run("ticwebinfo:c.htm"),
              (QStringList{"side http://site.example/dir/c.htm|Web Comments||help", "atRest",
                           "restore"}));
}

TEST_F(CommandDispatch, Messages) {
    struct Case {
        QString address;
        QString text, title;
    };
    // The last two fail for different reasons: a bracket that is never closed, and a refresh level
    // that is not a number. Both give the same error text and title.
    const Case cases[] = {
        {"tic:test", "test ok", "Tidewake III"},
        {"tic:msg.display(Hello There)", "hello there",
         "Tidewake III:''This page asked me to display this message''"},
        {"tic:translate.page", "Internal translation commands not ready.", "Tidewake III"},
        {"tic:version", "Tidewake Internal Commands\nVersion1.1", "Tidewake III"},
        {"tic:list", "This feature is not yet ready.", "Tidewake III"},
        {"tic:nav.main(x", kDispatchError, "Tidewake III - Error"},
        {"tic:reload2.main(abc)", kDispatchError, "Tidewake III - Error"},
    };
    for (const Case& c : cases) {
        // The recorder keeps messages from earlier cases, so it is emptied to let the check below
        // demand exactly one.
        dialogs->clear();
        const QStringList calls = run(c.address);
        ASSERT_EQ(dialogs->messages().size(), 1) << c.address.toStdString();
        EXPECT_EQ(dialogs->messages()[0].text, c.text);
        EXPECT_EQ(dialogs->messages()[0].title, c.title);
        // A failed command ends without its closing steps and navigates nowhere.
        if (c.text == kDispatchError) {
            EXPECT_FALSE(calls.contains("atRest")) << c.address.toStdString();
        }
    }
}

// Covers three outcomes: a blank command asks nothing, No starts nothing, and Yes starts the
// program with ">" as plain text.
TEST_F(CommandDispatch, SurfShellAsksAndRunsWithoutAShell) {
    // The whole command is lower-cased, so the folder has a lower-case name.
    const QString dir =
        QDir::tempPath() + QString("/twshell%1").arg(QCoreApplication::applicationPid());
    // Removes leftovers of an earlier process with the same id, since the refused run is judged by
    // the folder being empty.
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    run("tic:surf.shell(   )");
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // Through a shell, ">" would make the file b.
    const QString command = "tic:surf.shell(touch " + dir + "/a >" + dir + "/b)";
    // The answer must be set beforehand, because the question is asked and answered while run() is
    // executing.
    dialogs->answer(vbNo);
    run(command);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].title, "External window application execution request");
    EXPECT_EQ(dialogs->messages()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(dialogs->messages()[0].text, "The following application will be executed: \ntouch " +
                                               dir + "/a >" + dir + "/b\nContinue?");
    // A program started in spite of the No would need a moment to create its file, so the folder
    // is not judged at once.
    QThread::msleep(300);
    EXPECT_TRUE(QDir(dir).isEmpty());

    dialogs->answer(vbYes);
    run(command);
    QElapsedTimer clock;
    // The program runs on its own after run() returns, so its file is polled for, up to five
    // seconds.
    clock.start();
    while (!QFile::exists(dir + "/a") && clock.elapsed() < 5000) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(dir + "/a"));
    // Without a shell, ">" and the path after it reach touch as an ordinary argument, so file a
    // appears but nothing is redirected into b.
    EXPECT_FALSE(QFile::exists(dir + "/b"));
    QDir(dir).removeRecursively();
}

TEST_F(CommandDispatch, MissingSettingsProgramIsNamedShortened) {
    const QString empty = env->root() + "/nothing-here";
    QDir().mkpath(empty);
    // Points PATH at an existing but empty folder, so a lookup by name finds no program and the
    // command has to report the missing file.
    env->setEnv("PATH", empty);
    run("tic:options.showinternet");
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString text = dialogs->messages()[0].text;
    const QString start = "This file was not found:\n\n";
    const QString end = "\n\nUnable to complete action.";
    // Both ends must match before the path is cut out, because the cut relies on their lengths.
    ASSERT_TRUE(text.startsWith(start) && text.endsWith(end)) << text.toStdString();
    const QString shown = text.mid(start.size(), text.size() - start.size() - end.size());
    // The path is wider than 2400 twips: its start stays, its end gives way to "...".
    EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("/usr/bin/")) << shown.toStdString();
    EXPECT_NE(shown, "/usr/bin/gnome-control-center");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
}
