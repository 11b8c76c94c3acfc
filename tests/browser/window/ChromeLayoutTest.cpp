// Window modes, window placement and layout arithmetic, driven without any window.
#include <gtest/gtest.h>

#include "browser/window/WindowLayout.h"
#include "browser/window/WindowModes.h"
#include "browser/window/WindowPlacement.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

// A request carries a theater flag, a wanted mode and the current mode. With mode -1 it toggles:
// theater if the flag is set, full screen if not. The answer is the mode to go to, or -1 when
// there is nothing to change.
TEST(WindowModeTransitions, FullScreenAndTheaterComeBackWhereTheyShould) {
    tw::test::TestEnvironment env;
    using M = WindowModes;
    struct Step {
        bool theater;
        int mode;
        int target;
    };
    struct Case {
        const char* name;
        int start;
        QList<Step> steps;
    };
    const Case cases[] = {
        {"full screen from maximised",
         M::Maximised,
         {{false, -1, M::FullScreen}, {false, -1, M::Maximised}}},
        {"full screen from normal",
         M::Normal,
         {{false, -1, M::FullScreen}, {false, -1, M::Normal}}},
        {"theater from full screen and back",
         M::Normal,
         {{false, -1, M::FullScreen}, {true, -1, M::Theater}, {true, -1, M::FullScreen}}},
        {"full screen entered from theater ends normal",
         M::Maximised,
         {{true, -1, M::Theater}, {false, -1, M::FullScreen}, {false, -1, M::Normal}}},
        {"the Normal button",
         M::Normal,
         {{false, -1, M::FullScreen}, {false, M::Maximised, M::Maximised}}},
        {"asking for the mode it is in", M::Maximised, {{false, M::Maximised, -1}}},
        {"mode 3 asks for the previous one",
         M::Maximised,
         {{true, -1, M::Theater}, {false, M::Minimised, M::Maximised}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object remembers where full screen and theater were entered from, so the same
        // request can give different answers: leaving full screen leads to Maximised in the first
        // case and to Normal in the second. A fresh object per case keeps that memory from leaking
        // into the next one.
        WindowModes modes;
        int current = c.start;
        for (const Step& s : c.steps) {
            const auto t = modes.request(s.theater, s.mode, current);
            EXPECT_EQ(t.target, s.target);
            // A target of -1 means the window stays as it is, so the simulated mode must not take
            // that value.
            if (t.target >= 0) current = t.target;
        }
    }
    // The second flag is set in all four calls, yet Theater comes out only where the other three
    // are clear. The last call shows that the first flag also wins over the fourth.
    EXPECT_EQ(M::currentMode(false, true, true, false), M::FullScreen);
    EXPECT_EQ(M::currentMode(false, true, false, true), M::Maximised);
    EXPECT_EQ(M::currentMode(false, true, false, false), M::Theater);
    EXPECT_EQ(M::currentMode(true, true, false, true), M::Minimised);
}

TEST(WindowPosition, StoredValuesFallBackFieldByField) {
    tw::test::TestEnvironment env;
    const QSize screen(19200, 14400), current(13500, 10200);
    // The fallback corner centres the current size, 13500 by 10200, on the screen: 2850 from the
    // left and 2100 from the top.
    const int cl = (19200 - 13500) / 2, ct = (14400 - 10200) / 2;
    struct Case {
        QVariant pos, state;
        QRect rect;
        bool maximised;
    };
    // A refused field is replaced without touching its neighbours. The 200 in "100,200" has no
    // comma behind it and is not taken. With "x" as the left edge the fallback is 2850, centred
    // for the current width even though the stored width of 9000 is used. In the fifth case just
    // the height of 2000 survives, as a width of 19201 exceeds the screen's 19200. State 1 sets
    // the stored rectangle aside, and the unreadable "abc" counts as not maximised.
    const Case cases[] = {
        {"100,100,500,400,", QVariant(), QRect(100, 100, 13500, 10200), false},
        {"100,200", QVariant(), QRect(100, ct, 13500, 10200), false},
        {"300,400,9000,6000,", 0, QRect(300, 400, 9000, 6000), false},
        {"x,400,9000,6000,", QVariant(), QRect(cl, 400, 9000, 6000), false},
        {"18500,13500,19201,2000,", QVariant(), QRect(cl, ct, 13500, 2000), false},
        {QVariant(), QVariant(), QRect(cl, ct, 13500, 10200), false},
        {"300,400,9000,6000,", 1, QRect(cl, ct, 13500, 10200), true},
        {"300,400,9000,6000,", "abc", QRect(300, 400, 9000, 6000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos.toString().toStdString());
        const auto p = WindowPlacement::restore(c.pos, c.state, screen, current, {}, 15);
        EXPECT_EQ(p.rect, c.rect);
        EXPECT_EQ(p.maximised, c.maximised);
    }
    // The closing comma belongs to the format, since a last field without it would not be read
    // back.
    EXPECT_EQ(WindowPlacement::format(QRect(1, 2, 3000, 4000)), "1,2,3000,4000,");
}

TEST(WindowPosition, SecondAndThirdWindowsCascade) {
    tw::test::TestEnvironment env;
    const QSize screen(19200, 14400);
    const QPoint stored(1500, 900);
    // A taken corner is moved by 14 pixels both ways, which is 210 at 15 twips a pixel: 1500,900
    // becomes 1710,1110. If that is taken as well, the next step is 1920,1320. The moved corner
    // has to be compared with all the other windows again, or their order would matter.
    EXPECT_EQ(WindowPlacement::cascade(stored, {stored}, screen, 15), QPoint(1710, 1110));
    EXPECT_EQ(WindowPlacement::cascade(stored, {stored, QPoint(1710, 1110)}, screen, 15),
              QPoint(1920, 1320));
    // The order the other windows come in does not matter.
    EXPECT_EQ(WindowPlacement::cascade(stored, {QPoint(1710, 1110), stored}, screen, 15),
              QPoint(1920, 1320));
    // 14 pixels away is far enough.
    EXPECT_EQ(WindowPlacement::cascade(stored, {QPoint(1710, 900)}, screen, 15), stored);
    // Off the screen's usable part: back to the corner.
    EXPECT_EQ(WindowPlacement::cascade(QPoint(17100, 100), {QPoint(17100, 100)}, screen, 15),
              QPoint(0, 0));
}

TEST(WindowLayoutArithmetic, PageSidePanelAndSplitter) {
    tw::test::TestEnvironment env;
    WindowLayout::Input in;
    in.innerWidth = 12000;
    in.innerHeight = 9000;
    in.rebarHeight = 1500;
    in.progressVisible = in.statusVisible = true;
    in.progressHeight = 150;
    in.statusHeight = 300;
    in.statusTop = 8700;
    WindowLayout::Result r = WindowLayout::compute(in);
    // The top is the 1500 of the rebar plus two pixels, 30 twips. The bottom reserve adds the
    // progress bar's 150 to the status bar's 300, and the progress bar sits directly above the
    // status bar, at 8700 - 150. The page also gives up 30 of the width and 15 of the height.
    EXPECT_EQ(r.top, 1530);
    EXPECT_EQ(r.bottomReserve, 450);
    EXPECT_EQ(r.progressTop, 8550);
    EXPECT_EQ(r.height, 9000 - 1530 - 15 - 450);
    EXPECT_EQ(r.web, QRect(0, 1530, 11970, 7005));
    EXPECT_FALSE(r.splitterShown);

    in.sidePanelVisible = true;
    in.sidePanelWidth = 4425;
    in.splitterWidth = 75;
    in.sidePanelHeaderHeight = 700;
    r = WindowLayout::compute(in);
    // Panel and splitter are taken off the page's width: 11970 - 4425 - 75 leaves 7470. The side
    // view is placed relative to the panel, below its 700 header, so its height is 7005 - 700. The
    // splitter starts 30 right of the page's edge, at 7500.
    EXPECT_EQ(r.web, QRect(0, 1530, 11970 - 4425 - 75, 7005));
    EXPECT_EQ(r.sidePanel, QRect(11970 - 4425, 1530, 4425, 7005));
    EXPECT_EQ(r.sideView, QRect(0, 700, 4425, 6305));
    EXPECT_EQ(r.splitter, QRect(11970 - 4425 - 75 + 30, 1530, 75, 7005));

    // Full screen: the full-screen toolbar is the top; nothing at the bottom.
    WindowLayout::Input fs;
    fs.innerWidth = 19200;
    fs.innerHeight = 14400;
    fs.rebarVisible = false;
    fs.fullScreenToolbarVisible = true;
    fs.fullScreenToolbarHeight = 450;
    r = WindowLayout::compute(fs);
    // The full-screen toolbar's 450 is the top as it stands, without the two pixels that are added
    // below the rebar.
    EXPECT_EQ(r.web, QRect(0, 450, 19170, 14400 - 450 - 15));
    // Theater: two pixels at the top.
    fs.fullScreenToolbarVisible = false;
    EXPECT_EQ(WindowLayout::compute(fs).top, 30);
}

TEST(WindowLayoutArithmetic, SplitterStaysInsideTheWindow) {
    tw::test::TestEnvironment env;
    const auto s = WindowLayout::splitComplete(7000, 60, 12000, 30);
    // The bar keeps the asked position 7000, the page ends 30 before it, and the panel starts
    // right behind its 60 and stops 30 short of the window's edge. Near the edges the bar is held
    // two bar widths inside: 50 becomes 120, and 11990 becomes 12000 - 120.
    EXPECT_EQ(s.barLeft, 7000);
    EXPECT_EQ(s.webWidth, 6970);
    EXPECT_EQ(s.panelLeft, 7060);
    EXPECT_EQ(s.panelWidth, 12000 - 7060 - 30);
    EXPECT_EQ(WindowLayout::splitComplete(50, 60, 12000, 30).barLeft, 120);
    EXPECT_EQ(WindowLayout::splitComplete(11990, 60, 12000, 30).barLeft, 11880);
}
