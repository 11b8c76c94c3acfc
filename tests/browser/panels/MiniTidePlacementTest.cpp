// Where MiniTide opens in a real window: below the bars above the page, whatever their height
// when the window is laid out, over the common background picture.
#include <QTest>
#include <QToolButton>

#include "browser/panels/MiniTide.h"
#include "browser/program/ProgramPictures.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cMini.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

class MiniPlacement : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        startWindow();
        mini = window->miniTide();
        ASSERT_NE(mini, nullptr);
        area = window->centralWidget();
        rebar = area->findChild<tw::platform::cRebar*>();
        menuBar = area->findChild<tw::platform::cMenuBar*>();
        ASSERT_NE(rebar, nullptr);
        ASSERT_NE(menuBar, nullptr);
        window->tbrMain()->press("MiniBrowser");
        ASSERT_TRUE(mini->visible());
    }

    int rebarBottom() const { return rebar->geometry().bottom() + 1; }

    // The panel is clear of the menu bar, and a click on the bar's middle does not reach it.
    bool clearOfTheMenuBar() const {
        const QRect bar(menuBar->mapTo(area, QPoint(0, 0)), menuBar->size());
        const QWidget* panel = mini->panel();
        const QWidget* hit = area->childAt(bar.center());
        return !panel->geometry().intersects(bar) && hit != panel && !panel->isAncestorOf(hit);
    }

    MiniTide* mini = nullptr;
    QWidget* area = nullptr;
    tw::platform::cRebar* rebar = nullptr;
    tw::platform::cMenuBar* menuBar = nullptr;
};

}  // namespace

TEST_F(MiniPlacement, OpensBelowTheBarsAndFollowsTheirHeight) {
    const int gap = qRound(100 / window->twipsPerPixel());
    ASSERT_GT(rebar->height(), 0);
    EXPECT_EQ(mini->panel()->y(), rebarBottom() + gap);
    EXPECT_TRUE(clearOfTheMenuBar());

    // The bars shrink and grow again: the panel keeps its distance.
    window->chrome()->setBandVisible("Toolbar", false);
    EXPECT_EQ(mini->panel()->y(), rebarBottom() + gap);
    window->chrome()->setBandVisible("Toolbar", true);
    EXPECT_EQ(mini->panel()->y(), rebarBottom() + gap);
    EXPECT_TRUE(clearOfTheMenuBar());
}

TEST_F(MiniPlacement, ADragStopsAtTheBars) {
    EXPECT_TRUE(mini->dragTo(QPoint(40, 0)));
    EXPECT_EQ(mini->panel()->pos(), QPoint(40, rebarBottom()));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(clearOfTheMenuBar());
    // A dragged panel stays where it was put, and is pushed down when the bars grow.
    window->chrome()->setBandVisible("Toolbar", false);
    const int shrunk = rebarBottom();
    EXPECT_TRUE(mini->dragTo(QPoint(40, shrunk)));
    window->chrome()->setBandVisible("Toolbar", true);
    EXPECT_EQ(mini->panel()->pos(), QPoint(40, rebarBottom()));
    EXPECT_TRUE(clearOfTheMenuBar());
}

TEST_F(MiniPlacement, ShowsTheCommonBackground) {
    const QPixmap marble = programPictures().load("rid_starmarble");
    ASSERT_FALSE(marble.isNull());
    const QImage shown = mini->panel()->grab().toImage();
    const QImage tile = marble.toImage();
    // Bare button bar between the address button and "?", tiled from the panel's corner.
    const int left = mini->panel()->button("address")->geometry().right() + 2;
    const int right = mini->panel()->button("?")->geometry().left() - 2;
    ASSERT_LT(left, right);
    int compared = 0;
    for (int x = left; x < right; x += 3) {
        const int y = mini->panel()->buttonBarHeight() / 2;
        EXPECT_EQ(shown.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height()))
            << x << "," << y;
        ++compared;
    }
    EXPECT_GT(compared, 3);
}
