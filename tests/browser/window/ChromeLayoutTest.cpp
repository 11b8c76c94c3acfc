// Toolbar state, window modes, window placement, layout arithmetic and the links bar's
// rules, driven without any window.
#include <gtest/gtest.h>

#include "browser/links/LinkEditorModel.h"
#include "browser/links/LinkNaming.h"
#include "browser/toolbars/ToolbarButtons.h"
#include "browser/toolbars/ToolbarState.h"
#include "browser/window/WindowLayout.h"
#include "browser/window/WindowModes.h"
#include "browser/window/WindowPlacement.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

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
    const QString hidden = ToolbarState::withBandVisible(state, ToolbarState::Menubar, false);
    EXPECT_EQ(hidden, "111111111111111210753011");
    EXPECT_TRUE(ToolbarState::isValid(hidden));
    EXPECT_EQ(ToolbarState::withBandVisible(hidden, ToolbarState::Menubar, true), state);
}

TEST(ToolbarStatePlan, EditorKeepsBandsStatusAndLogo) {
    tw::test::TestEnvironment env;
    QList<bool> shown(15, false);
    shown[0] = shown[14] = true;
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
    EXPECT_EQ(ToolbarButtons::slotOfKey("FullScreen"), 11);
}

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
        WindowModes modes;
        int current = c.start;
        for (const Step& s : c.steps) {
            const auto t = modes.request(s.theater, s.mode, current);
            EXPECT_EQ(t.target, s.target);
            if (t.target >= 0) current = t.target;
        }
    }
    EXPECT_EQ(M::currentMode(false, true, true, false), M::FullScreen);
    EXPECT_EQ(M::currentMode(false, true, false, true), M::Maximised);
    EXPECT_EQ(M::currentMode(false, true, false, false), M::Theater);
    EXPECT_EQ(M::currentMode(true, true, false, true), M::Minimised);
}

TEST(WindowPosition, StoredValuesFallBackFieldByField) {
    tw::test::TestEnvironment env;
    const QSize screen(19200, 14400), current(13500, 10200);
    const int cl = (19200 - 13500) / 2, ct = (14400 - 10200) / 2;
    struct Case {
        QVariant pos, state;
        QRect rect;
        bool maximised;
    };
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
    EXPECT_EQ(WindowPlacement::format(QRect(1, 2, 3000, 4000)), "1,2,3000,4000,");
}

TEST(WindowPosition, SecondAndThirdWindowsCascade) {
    tw::test::TestEnvironment env;
    const QSize screen(19200, 14400);
    const QPoint stored(1500, 900);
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
    EXPECT_EQ(r.web, QRect(0, 450, 19170, 14400 - 450 - 15));
    // Theater: two pixels at the top.
    fs.fullScreenToolbarVisible = false;
    EXPECT_EQ(WindowLayout::compute(fs).top, 30);
}

TEST(WindowLayoutArithmetic, SplitterStaysInsideTheWindow) {
    tw::test::TestEnvironment env;
    const auto s = WindowLayout::splitComplete(7000, 60, 12000, 30);
    EXPECT_EQ(s.barLeft, 7000);
    EXPECT_EQ(s.webWidth, 6970);
    EXPECT_EQ(s.panelLeft, 7060);
    EXPECT_EQ(s.panelWidth, 12000 - 7060 - 30);
    EXPECT_EQ(WindowLayout::splitComplete(50, 60, 12000, 30).barLeft, 120);
    EXPECT_EQ(WindowLayout::splitComplete(11990, 60, 12000, 30).barLeft, 11880);
}

TEST(AddToLinksRules, TooltipAndName) {
    tw::test::TestEnvironment env;
    const QString forty = QString(40, 'a');
    const QString fortyOne = QString(40, 'a') + 'b';
    EXPECT_EQ(LinkNaming::tooltipFor(forty), forty);
    EXPECT_EQ(LinkNaming::tooltipFor(fortyOne), QString(37, 'a') + "...");
    // 100 twips a character: 2000 twips hold 20, so 10 from each end.
    const auto width = [](const QString& t) { return t.size() * 100.0; };
    const LinkRecord link =
        LinkNaming::newLink("Harbour tides and currents today", "http://h.example/", width);
    EXPECT_EQ(link.name, "Harbour ti...ents today");
    EXPECT_EQ(link.tooltip, "Harbour tides and currents today");
    EXPECT_EQ(link.address, "http://h.example/");
    EXPECT_EQ(LinkNaming::newLink("Short", "x", width).name, "Short");
}

TEST(LinkEditorRules, ValidationMessages) {
    tw::test::TestEnvironment env;
    LinkEditorModel model;
    model.links = {{"A", "http://a.example/", ""}, {"B", "http://b.example/", ""}};
    struct Case {
        QString name, url, position, trimmedPosition;
        QStringList failed;
    };
    const Case cases[] = {
        {"N", "U", " 3 ", "3", {}},
        {" ", "U", "1", "1", {"Link Name"}},
        {"N", "", "4", "4", {"Link URL", "Link Bar Position"}},
        {"N", "U", "0", "0", {"Link Bar Position"}},
        {"N", "U", "00", "00", {"Link Bar Position"}},
        {"", " ", "", "", {"Link Name", "Link URL", "Link Bar Position"}},
    };
    for (const Case& c : cases) {
        QString position = c.position;
        EXPECT_EQ(model.invalidFields(c.name, c.url, position), c.failed)
            << c.position.toStdString();
        EXPECT_EQ(position, c.trimmedPosition);
    }
    EXPECT_EQ(LinkEditorModel::invalidMessage({"Link Name", "Link Bar Position"}),
              "You have entered invalid values for the\nfollowing fields:\n\nLink Name\nLink Bar "
              "Position\n\n"
              "Please correct this data.");
}

TEST(LinkEditorRules, UpdateMovesAndDeleteCompacts) {
    tw::test::TestEnvironment env;
    LinkEditorModel model;
    model.links = {{"A", "a", ""}, {"B", "b", ""}, {"C", "c", ""}};
    EXPECT_EQ(model.update(0, {"A2", "a", ""}, 3), 2);
    EXPECT_EQ(model.entries(), (QStringList{"1. B", "2. C", "3. A2"}));
    EXPECT_EQ(model.update(-1, {"N", "n", ""}, 1), 0);
    EXPECT_EQ(model.entries(), (QStringList{"1. N", "2. B", "3. C", "4. A2"}));
    model.remove(1);
    EXPECT_EQ(model.entries(), (QStringList{"1. N", "2. C", "3. A2"}));
}
