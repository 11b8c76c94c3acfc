/*
 * Checks the question that offers to switch to online mode when a connection is found. The
 * connection is simulated by a route table written into the test folder, and the remembered answer
 * is one registry value under the default profile. connectCheck() answers the modal window from a
 * queued timer and leaves what it saw in "seen", which the tests read together with the returned
 * result and the stored value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "library/object/RegistryAccess.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::library::RegistryAccess;

namespace {

const QString kProfileKey = QStringLiteral("\\TidewakeBrowser\\Users\\Default");

QWidget* shownWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Visibility is part of the test because a closed window can still be in the list until
        // its deferred delete has run.
        if (w->objectName() == objectName && w->isVisible()) return w;
    }
    return nullptr;
}

class ConnectCheckWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library_profiles");
        // Points the route lookup at the folder where setDefaultRoute() writes, so the machine's
        // real network has no say.
        env.setEnv("TIDEWAKE_ROUTE_TABLES", env.root());
        object.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(object);
        object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
    }
    void TearDown() override {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes a table in the layout of Linux's /proc/net/route. The local network line is there in
    // both cases, so what makes the difference is the default route, the line whose destination
    // and mask are zero.
    void setDefaultRoute(bool present) {
        QFile route(env.root() + "/route");
        ASSERT_TRUE(route.open(QIODevice::WriteOnly));
        route.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\n");
        route.write("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
        if (present) route.write("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    }
    QVariant stored() { return registry.regRead(kProfileKey, "Connection Check"); }
    void store(int value) { registry.regWrite(kProfileKey, "Connection Check", value, 4); }

    // Runs ConnectCheck; when the question window shows, ticks the boxes and presses a button.
    bool connectCheck(bool session, bool ever, const char* button) {
        // Drops what an earlier call saw, so that "shown" can't stay true from a previous round.
        seen = Seen{};
        // The arguments are copied because no event loop runs when the question is skipped. The
        // timer then fires after this call has returned, finds no window and does nothing.
        QTimer::singleShot(0, [&, session, ever, button] {
            QWidget* w = shownWindow("frmDefault");
            if (!w) return;
            seen.shown = true;
            seen.modal = w->isModal();
            seen.title = w->windowTitle();
            seen.message = w->findChild<QLabel*>("lblMsg_1")->text();
            seen.frameOneOnly = w->findChild<QWidget*>("Frame1_1")->isVisible() &&
                                !w->findChild<QWidget*>("Frame1_0")->isVisible();
            if (session) w->findChild<QCheckBox*>("Check1_1")->click();
            if (ever) w->findChild<QCheckBox*>("Check1_2")->click();
            // Clicking a box has to move the focus to Yes. With neither box clicked this is true
            // without looking at the focus.
            seen.focusOnYes =
                w->focusWidget() == w->findChild<QWidget*>("cmdYes_1") || !(session || ever);
            w->findChild<QPushButton*>(button)->click();
        });
        const bool result = object->ConnectCheck();
        EXPECT_EQ(shownWindow("frmDefault"), nullptr);
        return result;
    }

    struct Seen {
        bool shown = false;
        bool modal = false;
        bool frameOneOnly = false;
        bool focusOnYes = false;
        QString title;
        QString message;
    } seen;
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    RegistryAccess registry;
    std::unique_ptr<TidewakeL> object;
};

TEST_F(ConnectCheckWindow, IsConnectedFollowsTheDefaultRoute) {
    setDefaultRoute(false);
    EXPECT_FALSE(object->IsConnected());
    setDefaultRoute(true);
    EXPECT_TRUE(object->IsConnected());
}

TEST_F(ConnectCheckWindow, WithoutADefaultRouteNothingIsShownOrStored) {
    setDefaultRoute(false);
    // No answer in these tests stores 7, so finding it again shows that the value was left alone.
    store(7);
    EXPECT_FALSE(connectCheck(false, false, "cmdYes_1"));
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(stored(), QVariant(7));
}

TEST_F(ConnectCheckWindow, AnswerIsReturnedAndRemembered) {
    setDefaultRoute(true);
    // The button decides the result and the boxes decide the value: both ticked stores 1, the
    // second alone stores 2, and none stores 0, whether Yes or No is pressed.
    const struct {
        bool session;
        bool ever;
        const char* button;
        bool result;
        int value;
    } cases[] = {
        {true, true, "cmdYes_1", true, 1},
        {false, false, "cmdNo_1", false, 0},
        {false, true, "cmdNo_1", false, 2},
        {false, false, "cmdYes_1", true, 0},
    };
    for (const auto& c : cases) {
        // A 1 or 2 left by the row before would suppress the question, so each row starts from 0.
        store(0);
        EXPECT_EQ(connectCheck(c.session, c.ever, c.button), c.result) << c.button;
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(seen.frameOneOnly);
        EXPECT_TRUE(seen.focusOnYes);
        EXPECT_EQ(seen.title, QStringLiteral("Tidewake Browser"));
        EXPECT_EQ(seen.message, QStringLiteral("An Internet connection has been detected.\nWould "
                                               "you like to switch your browser to\nOnline "
                                               "Surfing mode?"));
        EXPECT_EQ(stored(), QVariant(c.value));
    }
}

TEST_F(ConnectCheckWindow, StoredOneOrTwoReturnsFalseWithoutAsking) {
    setDefaultRoute(true);
    for (const int value : {1, 2}) {
        store(value);
        // The button named here is never pressed, as no window opens. False comes from the stored
        // value alone, although a default route is present.
        EXPECT_FALSE(connectCheck(false, false, "cmdYes_1"));
        EXPECT_FALSE(seen.shown) << value;
        EXPECT_EQ(stored(), QVariant(value));
    }
}

}  // namespace
