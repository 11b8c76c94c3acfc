// The offline switch in every view of a window, against a local server: pages already shown
// in the main view, the side panel and MiniTide keep polling the server; offline, the server
// hears none of them, and online they come again. The online offer's yes lasts until the
// user switches offline again, whatever the window does meanwhile.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "browser/commands/CommandDispatcher.h"
#include "browser/dialogs/frmICQ.h"
#include "browser/dialogs/frmOpen.h"
#include "browser/panels/DizUzar.h"
#include "browser/panels/MiniTide.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::platform::cBrowser;

namespace {

const QString kInternetSettings =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// A page that asks the server every 200 ms, by fetch, XHR and picture in turn, each request
// under "/poll/<name>" and never the same address twice (no cache answers for the server).
QString pollingPage(const QString& name) {
    return QStringLiteral(
               "<script>var n = 0; setInterval(function() { var u = '/poll/%1?' + (n++);"
               " if (n % 3 == 0) fetch(u).catch(function() {});"
               " else if (n % 3 == 1) { var x = new XMLHttpRequest(); x.open('GET', u); x.send(); }"
               " else { var i = new Image(); i.src = u; } }, 200)</script>")
        .arg(name);
}

class OfflineEveryView : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        for (const char* name : {"main", "side", "mini", "preview"}) {
            server.page(QStringLiteral("/poller/") + name, "Poller", pollingPage(name));
        }
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/c", "Page C");
        server.page("/scripts/WWPMsg.dll", "ICQ Inc. - Message sent");
        env->setEnv("TIDEWAKE_ICQ_URL", server.base());
    }

    void fire(const QString& key) {
        tw::platform::cMenu* menu = window->menuObject();
        menu->fireClick(menu->indexOfKey(key));
    }

    // Requests for "/poll/<name>" the server has seen since the first `from` requests.
    int polls(const QString& name, qsizetype from = 0) const {
        int n = 0;
        const QStringList& seen = server.requests();
        for (qsizetype i = from; i < seen.size(); ++i) {
            if (seen[i].startsWith(QStringLiteral("/poll/") + name + "?")) ++n;
        }
        return n;
    }

    bool requested(const QString& path, qsizetype from = 0) const {
        return server.requests().indexOf(path, from) >= 0;
    }

    // The machine has a connection, as the library sees it: a default route.
    void connected() {
        QFile route(env->root() + "/route");
        ASSERT_TRUE(route.open(QIODevice::WriteOnly));
        route.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\n");
        route.write("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
        env->setEnv("TIDEWAKE_ROUTE_TABLES", env->root());
    }

    // Answers every online offer with Yes while the test runs; counts the offers.
    void answerOffersYes() {
        offerWatch_ = std::make_unique<QTimer>();
        QObject::connect(offerWatch_.get(), &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmDefault") || !w->isVisible()) continue;
                ++offers;
                w->findChild<QPushButton*>("cmdYes_1")->click();
            }
        });
        offerWatch_->start(50);
    }

    // Opens the File menu by a click on the menu bar, as a user does, and reads the check
    // mark of "Offline Surfing" off it before closing it again.
    bool fileMenuShowsOffline() {
        auto* bar = window->findChild<tw::platform::cMenuBar*>();
        EXPECT_NE(bar, nullptr);
        if (!bar) return false;
        QAction* fileAction = bar->actions().at(0);
        QMenu* file = fileAction->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileAction).center());
        EXPECT_TRUE(waitFor([&] { return file->isVisible(); }));
        bool checked = false;
        for (QAction* item : file->actions()) {
            if (item->text() == QLatin1String("Of&fline Surfing")) checked = item->isChecked();
        }
        file->hide();
        return checked;
    }

    frmICQ* icqWindow() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* icq = qobject_cast<frmICQ*>(w); icq && icq->isVisible()) return icq;
        }
        return nullptr;
    }

    int offers = 0;

private:
    std::unique_ptr<QTimer> offerWatch_;
};

}  // namespace

TEST_F(OfflineEveryView, PagesAlreadyShownStopAskingOfflineAndAskAgainOnline) {
    setNumber(kDefaultUser, "Connection Check", 2);
    startWindow();
    ASSERT_TRUE(go(server.url("/poller/main")));
    window->showInSidePanel(server.url("/poller/side"), "Side", QString(), QString());
    MiniTide* mini = window->miniTide();
    ASSERT_NE(mini, nullptr);
    mini->setVisible(true);
    mini->view()->Navigate(server.url("/poller/mini"));
    const struct {
        const char* name;
        cBrowser* view;
    } views[] = {
        {"main", window->web1()}, {"side", window->dizUzar()->view()}, {"mini", mini->view()}};
    for (const auto& v : views) {
        ASSERT_TRUE(waitFor([&] { return polls(v.name) >= 3; })) << v.name;
    }

    fire("00Offline Surfing");
    EXPECT_EQ(number(kInternetSettings, "GlobalUserOffline"), 1);
    // Requests already on their way when the switch went may still arrive.
    settle(500);
    const qsizetype offlineFrom = server.requests().size();
    settle(2500);
    for (const auto& v : views) {
        EXPECT_TRUE(v.view->Offline()) << v.name;
        EXPECT_EQ(polls(v.name, offlineFrom), 0) << v.name;
    }

    fire("00Offline Surfing");
    EXPECT_EQ(number(kInternetSettings, "GlobalUserOffline"), 0);
    const qsizetype onlineFrom = server.requests().size();
    for (const auto& v : views) {
        EXPECT_FALSE(v.view->Offline()) << v.name;
        EXPECT_TRUE(waitFor([&] { return polls(v.name, onlineFrom) >= 3; })) << v.name;
    }
}

TEST_F(OfflineEveryView, YesToTheOnlineOfferHoldsUntilTheUserSwitchesBack) {
    connected();
    setNumber(kInternetSettings, "GlobalUserOffline", 1);
    setNumber(kDefaultUser, "Connection Check", 2);
    startWindow();
    ASSERT_TRUE(window->web1()->Offline());
    // From here on asked at every navigation that works offline.
    setNumber(kDefaultUser, "Connection Check", 0);
    answerOffersYes();

    ASSERT_TRUE(go(server.url("/a")));
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(number(kInternetSettings, "GlobalUserOffline"), 0);
    EXPECT_FALSE(window->dizUzar()->view()->Offline());
    EXPECT_FALSE(window->miniTide()->view()->Offline());

    ASSERT_TRUE(go(server.url("/b")));
    EXPECT_FALSE(fileMenuShowsOffline());
    EXPECT_FALSE(window->web1()->Offline());
    ASSERT_TRUE(go(server.url("/c")));
    for (const char* path : {"/a", "/b", "/c"}) EXPECT_TRUE(requested(path)) << path;
    EXPECT_EQ(offers, 1);

    // The user's own switch ends it: offline again, and the File menu says so.
    fire("00Offline Surfing");
    EXPECT_TRUE(fileMenuShowsOffline());
    EXPECT_TRUE(window->web1()->Offline());
}

TEST_F(OfflineEveryView, TheOpenLocationPreviewAndTheIcqViewFollowTheSwitch) {
    setNumber(kDefaultUser, "Connection Check", 2);
    startWindow();
    frmOpen open(window);
    open.init(window, QString(), 0);
    runInternalCommand("tic:icq.form.display", *window);
    QPointer<frmICQ> icq;
    ASSERT_TRUE(waitFor([&] { return (icq = icqWindow()) != nullptr; }));
    ASSERT_FALSE(open.webPrev()->Offline());

    fire("00Offline Surfing");
    EXPECT_TRUE(open.webPrev()->Offline());
    EXPECT_TRUE(icq->webICQ()->Offline());
    icq->txtICQNUM()->setEditText("12345");
    icq->txtBody()->setPlainText("hello");
    icq->cmdSend_Click();
    open.cboAddress()->setEditText(server.url("/poller/preview"));
    open.cmd_Click(frmOpen::Preview);
    const auto showsOfflinePage = [](const cBrowser* view) {
        return view->LocationUrl().startsWith("res://tw30plus.dll/offcancl.htm");
    };
    // A message that went out closes the window.
    EXPECT_TRUE(waitFor([&] { return !icq || showsOfflinePage(icq->webICQ()); }));
    ASSERT_TRUE(icq);
    EXPECT_TRUE(waitFor([&] { return showsOfflinePage(open.webPrev()); }));
    EXPECT_FALSE(requested("/poller/preview"));
    for (const QString& path : server.requests()) {
        EXPECT_FALSE(path.startsWith("/scripts/WWPMsg.dll")) << path.toStdString();
    }

    // Online again: the same views ask the server.
    fire("00Offline Surfing");
    EXPECT_FALSE(open.webPrev()->Offline());
    ASSERT_TRUE(icq);
    EXPECT_FALSE(icq->webICQ()->Offline());
    open.webPrev()->Navigate(server.url("/poller/preview"));
    EXPECT_TRUE(waitFor([&] { return polls("preview") >= 3; }));
    icq->close();
}

TEST_F(OfflineEveryView, ViewsFollowTheSwitchOfAnotherProcessWhenTold) {
    setNumber(kDefaultUser, "Connection Check", 2);
    startWindow();
    ASSERT_TRUE(go(server.url("/poller/main")));
    ASSERT_TRUE(waitFor([&] { return polls("main") >= 3; }));
    const auto views = window->webViews();
    ASSERT_EQ(views.size(), 3);
    // What another process's switch does: the state into the settings, then the message.
    for (const bool offline : {true, false}) {
        setNumber(kInternetSettings, "GlobalUserOffline", offline ? 1 : 0);
        QProcess tell;
        tell.start("dbus-send",
                   {"--session", "--type=signal", "/org/halvorn/Tidewake",
                    "org.halvorn.Tidewake.Messages.twSMsgGeneral", "int32:1004", "uint32:0"});
        ASSERT_TRUE(tell.waitForFinished(10000));
        ASSERT_EQ(tell.exitCode(), 0);
        for (cBrowser* view : views) {
            EXPECT_TRUE(waitFor([&] { return view->Offline() == offline; }))
                << view->objectName().toStdString() << " " << offline;
        }
    }
    const qsizetype onlineFrom = server.requests().size();
    EXPECT_TRUE(waitFor([&] { return polls("main", onlineFrom) >= 3; }));
}
