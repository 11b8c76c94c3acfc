// Messages between browser processes on one session bus (the tests run inside
// dbus-run-session): this test process hosts a browser window of its own and two real
// tidewake processes run beside it. The sender's own windows react before the broadcast
// returns; the other processes react when the message arrives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <functional>
#include <memory>

#include "browser/app/frmBrowser.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/links/LinksFile.h"
#include "browser/menus/MenuActions.h"
#include "browser/program/Module1.h"
#include "browser/program/WindowMessages.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/StartupFixture.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;

namespace {

// Keeps this process's windows and bus going while waiting.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// A tidewake process of the test's installation, followed through its event file.
class RunningBrowser {
public:
    RunningBrowser(const QString& program, const QString& events) : events_(events) {
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert("TIDEWAKE_EVENTS", events);
        pe.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(pe);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, {});
    }
    ~RunningBrowser() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    QStringList lines() const { return tw::test::eventLines(events_); }
    // Waits (keeping this process's windows alive) until the process wrote `line`.
    bool waitForLine(const QString& line, int timeoutMs = 120000) {
        return pumpUntil([&] { return lines().contains(line) || finished(); }, timeoutMs) &&
               lines().contains(line);
    }
    // Waits for a line that begins with `event` and whose argument holds `part`.
    bool waitForEvent(const QString& event, const QString& part, int timeoutMs = 60000) {
        const auto found = [&] {
            for (const QString& l : lines()) {
                if (l.startsWith(event + ' ') &&
                    l.mid(event.size() + 1).split('|').contains(part)) {
                    return true;
                }
            }
            return false;
        };
        return pumpUntil([&] { return found() || finished(); }, timeoutMs) && found();
    }
    bool waitForExit(int timeoutMs = 60000) {
        return pumpUntil([&] { return finished(); }, timeoutMs);
    }
    bool finished() const { return process_.state() == QProcess::NotRunning; }
    int exitCode() const { return process_.exitCode(); }
    qint64 pid() const { return process_.processId(); }

private:
    QString events_;
    QProcess process_;
};

class Messages : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        QProcess setup;
        setup.start(tw::test::stageDir() + "/twsetup", {"--prefix", env->programFolder()});
        ASSERT_TRUE(setup.waitForFinished(60000));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        // Two other browser processes, then this process's own window.
        for (const char* name : {"second", "third"}) {
            others.push_back(std::make_unique<RunningBrowser>(
                env->programFolder() + "tidewake", env->root() + "/" + name + ".events"));
        }
        for (auto& other : others) ASSERT_TRUE(other->waitForLine("window-shown"));
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WindowMessages::reachesOtherProcesses());
    }
    void TearDown() override {
        others.clear();
        StartupFixture::TearDown();
    }

    void dbusSend(const QStringList& arguments) {
        QProcess p;
        p.start("dbus-send",
                QStringList{"--session", "--type=signal", "/org/halvorn/Tidewake"} + arguments);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0);
    }

    std::vector<std::unique_ptr<RunningBrowser>> others;
    frmBrowser* window = nullptr;
};

TEST_F(Messages, MinimizeAllMinimizesEveryWindowOfEveryProcess) {
    WindowMessages::broadcastGeneral(WindowMessages::kMinimizeAll);
    EXPECT_TRUE(window->isMinimized());
    for (auto& other : others) EXPECT_TRUE(other->waitForLine("minimized"));
}

TEST_F(Messages, ExitAllClosesEveryProcessAndThenTheSender) {
    QPointer<frmBrowser> sender = window;
    WindowMessages::exitAll(window);
    EXPECT_TRUE(sender.isNull() || !sender->isVisible());
    EXPECT_TRUE(frmBrowser::loadedWindows().isEmpty());
    for (auto& other : others) {
        ASSERT_TRUE(other->waitForExit());
        EXPECT_EQ(other->exitCode(), 0);
        EXPECT_TRUE(other->lines().contains("closed"));
    }
}

TEST_F(Messages, AnOutsideClientReachesEveryProcess) {
    dbusSend({"org.halvorn.Tidewake.Messages.twSMsgGeneral", "int32:1001", "uint32:0"});
    for (auto& other : others) EXPECT_TRUE(other->waitForLine("minimized"));
    EXPECT_TRUE(waitFor([&] { return window->isMinimized(); }));

    QPointer<frmBrowser> own = window;
    dbusSend({"org.halvorn.Tidewake.Messages.twSMsgGeneral", "int32:1000", "uint32:0"});
    for (auto& other : others) {
        ASSERT_TRUE(other->waitForExit());
        EXPECT_TRUE(other->lines().contains("closed"));
    }
    EXPECT_TRUE(waitFor([&] { return frmBrowser::loadedWindows().isEmpty(); }));
}

TEST_F(Messages, OptionsStoredInOneProcessAreAppliedInTheOthers) {
    // What the options dialog does: store the values, take them, then tell every window.
    Module1& m = module1();
    setNumber(kDefaultUser, "Download Ctrl", 0x70);
    setNumber(kDefaultUser, "Host Info", 4);
    m.downloadCtrl = 0x70;
    m.hostInfo = 4;
    WindowMessages::broadcastGeneral(WindowMessages::kApplyOptions);
    EXPECT_EQ(window->web1()->DownloadCtrl(), 0x70);
    EXPECT_EQ(window->web1()->HostInfo(), 4);
    for (auto& other : others) EXPECT_TRUE(other->waitForLine("options-applied 112 4"));
}

TEST_F(Messages, ALinkAddedInOneProcessIsReadByTheOthers) {
    Module1& m = module1();
    LinksFile file(*m.libraryObject, m.appPath);
    LinkRecord link;
    link.name = "Harbour Charts";
    link.address = "http://charts.example/";
    // The file first, the message after.
    ASSERT_TRUE(file.addLinkToFile(m.linksFile, link));
    WindowMessages::broadcastLinks();
    // Each other process read the file again into its links bar.
    for (auto& other : others) EXPECT_TRUE(other->waitForEvent("links-reloaded", "Harbour Charts"));
    // Nobody wrote an older list over the file.
    QList<LinkRecord> now;
    file.readLinks(now, m.linksFile);
    EXPECT_EQ(now.last().name, "Harbour Charts");
}

TEST_F(Messages, ABookmarkSavedInOneProcessShowsInEveryBookmarksMenu) {
    Module1& m = module1();
    BookmarkList& list = bookmarkList();
    // Every window started with the program's default file.
    ASSERT_EQ(list.count(), 2);
    tw::platform::cMenu* menu = window->menuObject();
    const auto bookmarkItems = [menu] {
        QStringList titles;
        for (int i : menu->children(menu->indexOfKey("22"))) {
            if (menu->key(i) == "28") titles << menu->caption(i);
        }
        return titles;
    };
    EXPECT_EQ(bookmarkItems().size(), 2);

    BookmarkRecord added;
    added.ttl = "Tide Tables";
    added.url = "http://tides.example/";
    list.records.append(added);
    // The file first, the message after.
    ASSERT_TRUE(BookmarkSaver(*m.libraryObject, m.appPath).bmkSave(list));
    WindowMessages::broadcastBookmarks();
    EXPECT_EQ(bookmarkItems().size(), 3);
    EXPECT_EQ(bookmarkItems().back(), "Tide Tables");
    // The other processes read the file again and rebuilt their menus from it.
    for (auto& other : others) EXPECT_TRUE(other->waitForLine("bookmarks-changed 3"));
}

// The editor opened from the window's menu: its change is in the file before every window
// of every process hears of it.
TEST_F(Messages, AnEditorChangeShowsInEveryBookmarksMenu) {
    ASSERT_EQ(bookmarkList().count(), 2);
    window->menuActions()->editBookmarks();
    QPointer<frmBmkEdit> editor = frmBmkEdit::instance();
    ASSERT_TRUE(editor);
    const auto previous = frmBmkEdit::propertiesRunner();
    frmBmkEdit::propertiesRunner() = [](frmProp& dialog) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "T");
        QApplication::sendEvent(dialog.Text1(), &key);
        dialog.Text1()->setText("Tide Tables");
        dialog.Text2()->setText("http://tides.example/");
        dialog.Command1(0)->click();
        return !dialog.tag().isEmpty();
    };
    editor->selectOnly(2);
    editor->command("Insert Bookmark");
    frmBmkEdit::propertiesRunner() = previous;
    tw::platform::cMenu* menu = window->menuObject();
    QStringList titles;
    for (int i : menu->children(menu->indexOfKey("22"))) {
        if (menu->key(i) == "28") titles << menu->caption(i);
    }
    EXPECT_EQ(titles.size(), 3);
    EXPECT_EQ(titles.value(2), "Tide Tables");
    for (auto& other : others) EXPECT_TRUE(other->waitForLine("bookmarks-changed 3"));
    editor->close();
}

}  // namespace
