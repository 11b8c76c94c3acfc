// The side panel's shown or hidden state in a real window: how a start finds it, that it
// never lies over the bars, that a close keeps it for the next start, the page its view has
// on a connected first start, and the small signs it gives (busy animation, tooltip, the
// information page's server).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "browser/panels/DizUzar.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/WebWindowFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

class PanelState : public WebWindowFixture {
protected:
    void start() {
        startWindow();
        ASSERT_NE(window, nullptr);
        panel = window->dizUzar();
        ASSERT_NE(panel, nullptr);
    }

    // The user closes the window and the process ends; a start after it is a new process.
    void endProgram() {
        closeAllWindows();
        resetModule1();
        module1().programFolder = env->programFolder();
        module1().endProcess = [this](int code) { endedWith = code; };
    }

    // The kernel's route table as the library reads it: with or without a default route.
    void setConnected(bool connected) {
        const QString folder = env->root() + "/routes";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile route(folder + "/route");
        ASSERT_TRUE(route.open(QIODevice::WriteOnly));
        route.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\n");
        route.write("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
        if (connected) route.write("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
        env->setEnv("TIDEWAKE_ROUTE_TABLES", folder);
    }

    bool inPanel(const QWidget* w) const { return w && (w == panel || panel->isAncestorOf(w)); }

    QWidget* header() const { return panel->findChild<QWidget*>("picWebInfo"); }
    QLabel* busyPanel() const { return window->findChild<QLabel*>("Status1_panel5"); }

    DizUzar* panel = nullptr;
};

struct StoredVisible {
    const char* name;
    std::optional<qint32> stored;
    bool shown;
};

class StartState : public PanelState, public ::testing::WithParamInterface<StoredVisible> {};

}  // namespace

// Whatever a start finds stored, the menu bar takes a click and the panel is shown exactly
// when the stored number says so, below the bars.
TEST_P(StartState, MenuBarTakesAClickAndThePanelFollowsTheStoredValue) {
    const StoredVisible c = GetParam();
    if (c.stored) setNumber(kDefaultUser, "DizUzar Visible", *c.stored);
    start();
    EXPECT_EQ(window->chrome()->sidePanelVisible(), c.shown);
    EXPECT_EQ(panel->isVisible(), c.shown);
    EXPECT_EQ(header()->isVisible(), c.shown);
    EXPECT_EQ(window->tbrMain()->pressed("DizUzar"), c.shown);

    auto* bar = window->findChild<tw::platform::cMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction* file = bar->actions().first();
    ASSERT_EQ(file->text(), "&File");
    const QPoint point = bar->mapTo(window, bar->actionGeometry(file).center());
    QWidget* target = window->childAt(point);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(inPanel(target)) << target->objectName().toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    ASSERT_TRUE(waitFor([&] { return file->menu()->isVisible(); }, 5000));
    file->menu()->hide();

    // Nothing of the panel lies anywhere along the bars.
    const int barsBottom = bar->mapTo(window, QPoint(0, bar->height())).y();
    for (int x = 1; x < window->width(); x += 25) {
        EXPECT_FALSE(inPanel(window->childAt(QPoint(x, barsBottom - 1)))) << x;
    }
    if (c.shown) {
        EXPECT_GE(panel->mapTo(window, QPoint(0, 0)).y(), barsBottom);
        EXPECT_EQ(header()->width(), panel->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, StartState,
                         ::testing::Values(StoredVisible{"Missing", std::nullopt, false},
                                           StoredVisible{"Hidden", 0, false},
                                           StoredVisible{"Shown", 1, true},
                                           StoredVisible{"NotAFlag", 7, true}),
                         [](const ::testing::TestParamInfo<StoredVisible>& info) {
                             return info.param.name;
                         });

// A hidden panel draws nothing anywhere in the window, its header included: on a first
// start, and after the user closed it.
TEST_F(PanelState, HiddenPanelDrawsNoHeader) {
    for (const bool closedByUser : {false, true}) {
        SCOPED_TRACE(closedByUser ? "closed by the user" : "first start");
        if (closedByUser) setNumber(kDefaultUser, "DizUzar Visible", 1);
        start();
        if (closedByUser) {
            ASSERT_TRUE(header()->isVisible());
            panel->findChild<QPushButton*>("cmdWebInfoClose")->click();
        }
        ASSERT_FALSE(window->chrome()->sidePanelVisible());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(header()->isVisible());
        for (int x = 1; x < window->width(); x += 25) {
            for (int y = 1; y < window->height(); y += 25) {
                EXPECT_FALSE(inPanel(window->childAt(QPoint(x, y)))) << x << "," << y;
            }
        }
        endProgram();
    }
}

// The panel comes back at the next start as the closing window had it, whatever another
// window wrote meanwhile.
TEST_F(PanelState, StateSurvivesARestart) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        setNumber(kDefaultUser, "DizUzar Visible", shown ? 0 : 1);
        start();
        ASSERT_EQ(window->chrome()->sidePanelVisible(), !shown);
        window->tbrMain()->press("DizUzar");
        ASSERT_EQ(window->chrome()->sidePanelVisible(), shown);
        // Another window's panel changed since.
        setNumber(kDefaultUser, "DizUzar Visible", shown ? 0 : 1);

        endProgram();
        EXPECT_EQ(number(kDefaultUser, "DizUzar Visible"), shown ? 1 : 0);
        start();
        EXPECT_EQ(window->chrome()->sidePanelVisible(), shown);
        EXPECT_EQ(panel->isVisible(), shown);
        endProgram();
    }
}

// With a connection, the first window's panel has the online default page before it is
// ever shown, so the DizUzar button shows it; without one the view is left alone.
TEST_F(PanelState, ConnectedFirstStartGivesThePanelTheOnlinePage) {
    setConnected(true);
    start();
    ASSERT_TRUE(module1().libraryObject->IsConnected());
    EXPECT_FALSE(window->chrome()->sidePanelVisible());
    EXPECT_EQ(panel->shownAddress(), module1().webInfoPage2);
    window->tbrMain()->press("DizUzar");
    EXPECT_TRUE(window->chrome()->sidePanelVisible());
    ASSERT_TRUE(waitFor([&] {
        return panel->view()->LocationUrl() == module1().webInfoPage2 && !panel->view()->Busy();
    }));
    EXPECT_EQ(panel->title(), "DizUzar");

    endProgram();
    setNumber(kDefaultUser, "DizUzar Visible", 0);
    setConnected(false);
    start();
    ASSERT_FALSE(module1().libraryObject->IsConnected());
    EXPECT_TRUE(panel->shownAddress().isEmpty());
}

// The window's busy animation runs while the panel's page loads, and rests when it stops.
TEST_F(PanelState, BusyAnimationRunsWhileThePanelLoads) {
    server.route("/slow", {200, "text/html", QByteArray(4096, ' '), 16});
    start();
    ASSERT_TRUE(waitFor([&] { return !window->web1()->Busy(); }));
    QLabel* busy = busyPanel();
    ASSERT_NE(busy, nullptr);
    const QImage rest = busy->pixmap().toImage();
    window->showInSidePanel(server.url("/slow"), "Slow", QString(), QString());
    ASSERT_TRUE(panel->view()->Busy());
    EXPECT_TRUE(waitFor([&] { return busy->pixmap().toImage() != rest; }, 10000));
    panel->view()->Stop();
    EXPECT_TRUE(waitFor([&] { return !panel->view()->Busy(); }, 10000));
    EXPECT_TRUE(waitFor([&] { return busy->pixmap().toImage() == rest; }, 10000));
}

// The title says from the start that a click refreshes the panel.
TEST_F(PanelState, TitleOffersARefreshFromTheStart) {
    start();
    EXPECT_EQ(panel->findChild<QLabel*>("lblWebInfo")->toolTip(), "DizUzar (Click to Refresh)");
}

// The information page is asked of the product server on its own port.
TEST_F(PanelState, InstructionsKeepTheServersPort) {
    server.page("/a", "Page Alpha");
    start();
    ASSERT_TRUE(go(server.url("/a")));
    module1().mainSiteUrl = server.base() + "/";
    window->activateSideView(3);
    EXPECT_EQ(panel->shownAddress(), server.base().mid(QStringLiteral("http://").size()) +
                                         "/browser/support/extra/info.php?url=" + server.url("/a"));
}
