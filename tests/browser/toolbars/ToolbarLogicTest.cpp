// The toolbar state text and the navigation toolbar's button table, driven without any window.
#include <gtest/gtest.h>

#include "browser/toolbars/ToolbarButtons.h"
#include "browser/toolbars/ToolbarState.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

// The plan is read off a 24-character string. In the default, 111111111111111210135711, the
// fifteen leading flags show the button slots, the 2 at position 16 picks the appearance, 1 turns
// tooltips on, 0 leaves equal width off, 1357 places the four bands, and the last two flags show
// the status bar and the logo. Appearance 2 comes out as textMode 0 with a logo 90 wide.
TEST(ToolbarStatePlan, DefaultShowsEverySlotAndBandInOrder) {
    tw::test::TestEnvironment env;
    const ToolbarState::Plan p = ToolbarState::plan(ToolbarState::defaultState);
    EXPECT_EQ(p.shownSlots.size(), 15);
    EXPECT_EQ(p.textMode, 0);
    EXPECT_EQ(p.logoWidth, 90);
    EXPECT_EQ(p.logoHeight, 46);
    EXPECT_TRUE(p.tooltips);
    EXPECT_FALSE(p.equalWidth);
    EXPECT_EQ(p.bandOrder, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(p.bandVisible, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(p.statusBar);
    EXPECT_TRUE(p.logo);
}

TEST(ToolbarStatePlan, AppliesEachPosition) {
    tw::test::TestEnvironment env;
    struct Case {
        const char* state;
        QList<int> shown;
        int textMode, logoWidth;
        bool tooltips, equal;
        QList<int> order;
        std::array<bool, 4> visible;
        bool status, logo;
    };
    // Positions 19 to 22 hold a digit per band: twice the band number, plus 1 when it is shown. So
    // 7431 reads as band 3 shown, 2 hidden, 1 and 0 shown. The order follows the digits, while the
    // visible array is indexed by band number.
    const Case cases[] = {
        // Text only, bands links-address-toolbar-menu with the address band hidden.
        {"100000000000001001743100",
         {1, 15},
         2,
         70,
         false,
         true,
         {3, 2, 1, 0},
         {true, true, false, true},
         false,
         false},
        // Icons only, no button, every band hidden.
        {"000000000000000110024601",
         {},
         1,
         70,
         true,
         false,
         {0, 1, 2, 3},
         {false, false, false, false},
         false,
         true},
        // A 3 at position 16 is refused as a whole: the default applies.
        {"111111111111111310135711",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         0,
         90,
         true,
         false,
         {0, 1, 2, 3},
         {true, true, true, true},
         true,
         true},
    };
    for (const Case& c : cases) {
        const ToolbarState::Plan p = ToolbarState::plan(QString::fromLatin1(c.state));
        SCOPED_TRACE(c.state);
        EXPECT_EQ(p.shownSlots, c.shown);
        EXPECT_EQ(p.textMode, c.textMode);
        EXPECT_EQ(p.logoWidth, c.logoWidth);
        EXPECT_EQ(p.tooltips, c.tooltips);
        EXPECT_EQ(p.equalWidth, c.equal);
        EXPECT_EQ(p.bandOrder, c.order);
        EXPECT_EQ(p.bandVisible, c.visible);
        EXPECT_EQ(p.statusBar, c.status);
        EXPECT_EQ(p.logo, c.logo);
    }
}

TEST(ToolbarStatePlan, BandDigitFollowsTheBandWhereverItStands) {
    tw::test::TestEnvironment env;
    // Links first: hiding the menu bar changes the menu bar's digit (last), not position 19.
    const QString state = "111111111111111210753111";
    // The menu bar is band 0, so the 1 at position 22 becomes 0 and the digits 7, 5, 3 before it
    // stay put. Showing it again has to give back the very string the test began with.
    const QString hidden = ToolbarState::withBandVisible(state, ToolbarState::Menubar, false);
    EXPECT_EQ(hidden, "111111111111111210753011");
    EXPECT_TRUE(ToolbarState::isValid(hidden));
    EXPECT_EQ(ToolbarState::withBandVisible(hidden, ToolbarState::Menubar, true), state);
}

TEST(ToolbarStatePlan, EditorKeepsBandsStatusAndLogo) {
    tw::test::TestEnvironment env;
    QList<bool> shown(15, false);
    shown[0] = shown[14] = true;
    // The editor's choices replace positions 1 to 18: slots 1 and 15 set, then 1, 0 and 1. The
    // tail 135700 is carried over from the old state, so the hidden status bar and logo stay
    // hidden.
    EXPECT_EQ(ToolbarState::fromEditor("111111111111111210135700", shown, 1, false, true),
              "100000000000001101135700");
}

TEST(ToolbarButtonTable, FifteenSlotsWithTheirStyles) {
    tw::test::TestEnvironment env;
    const auto& t = ToolbarButtons::table();
    ASSERT_EQ(t.size(), 15);
    EXPECT_EQ(t[0].key, "Back");
    EXPECT_EQ(t[0].style, ToolbarButton::DropDown);
    EXPECT_EQ(t[6].style, ToolbarButton::Separator);
    EXPECT_TRUE(t[6].caption.isEmpty());
    EXPECT_EQ(t[12].tooltip, "Translate this page");
    EXPECT_EQ(t[14].style, ToolbarButton::Check);
    // Slot numbers count from 1 and the table from 0, so slot 11 is t[10].
    EXPECT_EQ(ToolbarButtons::slotOfKey("FullScreen"), 11);
}

TEST(ToolbarState, Validation) {
    struct Case {
        QString state;
        bool valid;
    };
    // One bad position spoils the whole string. In 1157 both leading digits mean band 0, which
    // leaves band 1 without a place. Values out of range are tried in a slot flag (2) and at
    // position 23 (8).
    const Case cases[] = {
        {"111111111111111210135711", true},
        {"000000000000000010135700", true},
        {"111111111111111310135711", false},   // appearance 3
        {"111111111111111210115711", false},   // band 0 named twice
        {"111111111111111210135781", false},   // band digit 8
        {"11111111111111121013571", false},    // 23 characters
        {"1111111111111112101357111", false},  // 25 characters
        {"11111111111111121013571x", false},
        {"211111111111111210135711", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolbarState::isValid(c.state), c.valid) << c.state.toStdString();
    EXPECT_EQ(ToolbarState::validOrDefault("111111111111111310135711"), ToolbarState::defaultState);
}
