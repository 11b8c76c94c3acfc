// The menu tree, the key dispatcher, the opening rules, text sizes and page translation,
// driven without any window.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include "browser/menus/CommandAllowed.h"
#include "browser/menus/FontSize.h"
#include "browser/menus/InstalledComponents.h"
#include "browser/menus/MenuCommands.h"
#include "browser/menus/MenuDispatcher.h"
#include "browser/menus/MenuState.h"
#include "browser/menus/MenuTree.h"
#include "browser/menus/PageTranslation.h"
#include "browser/menus/PopupRules.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

namespace {

// A caption that begins with this text marks a separator. A title may follow it, as in
// "-sep-Recent Pages", so the tests look for it with startsWith.
const QString kSep = QStringLiteral("-sep-");

// Records which handler got which command.
class RecordingCommands : public MenuCommands {
public:
    // Each entry is the handler's name, a space and the command, plus "#index" where the handler
    // is given one. The tests compare these texts directly, so changing the format changes their
    // expected values.
    QStringList calls;
    void fileCommand(const QString& c) override { calls << "file " + c; }
    void editCommand(const QString& c) override { calls << "edit " + c; }
    void viewCommand(const QString& c) override { calls << "view " + c; }
    void toolbarsCommand(const QString& c, int i) override {
        calls << QString("toolbars %1 #%2").arg(c).arg(i);
    }
    void webInfoCommand(const QString& c) override { calls << "webinfo " + c; }
    void translateCommand(const QString& c) override { calls << "translate " + c; }
    void fontsCommand(const QString& c) override { calls << "fonts " + c; }
    void goWakeCommand(const QString& c) override { calls << "gowake " + c; }
    void bookmarksCommand(const QString& c) override { calls << "bookmarks " + c; }
    // The one handler without a command, so its entry has no trailing space and must be compared
    // whole.
    void editBookmarks() override { calls << "editbookmarks"; }
    void navigateCommand(const QString& a) override { calls << "navigate " + a; }
    void favouriteCommand(int i, const QString& n) override {
        calls << QString("favourite #%1 %2").arg(i).arg(n);
    }
    void halvornCommand(const QString& c, int i) override {
        calls << QString("halvorn %1 #%2").arg(c).arg(i);
    }
    void helpCommand(const QString& c) override { calls << "help " + c; }
    void onlineHelpCommand(const QString& c) override { calls << "onlinehelp " + c; }
    void aboutCommand(const QString& c) override { calls << "about " + c; }
    void dropDownCommand(const QString& c, int i) override {
        calls << QString("dropdown %1 #%2").arg(c).arg(i);
    }
};

// Takes an item through both steps of a click, split and then dispatch, with a fresh recorder each
// time. The default index 7 is arbitrary and shows up as "#7" when a handler receives the index.
QStringList dispatch(const QString& key, const QString& caption, const QString& help,
                     int index = 7) {
    RecordingCommands commands;
    const MenuDispatcher::Split split = MenuDispatcher::split(key, caption, help);
    MenuDispatcher::dispatch(split, index, commands);
    return commands.calls;
}

// A window stand-in whose answers the tests set.
class FakeState : public MenuState {
public:
    // Of the flags, the one with value 2 means enabled: 2 and 3 switch an item on, while 0 and 1
    // leave it off. A command that is not in the table answers 0.
    QHash<int, int> status;  // command -> flags
    QHash<int, bool> editing;
    bool realPage = true, loaded = true, bookmarksEmpty = false, offlineFlag = false;
    bool logo = true, statusBar = false, side = true, mini = false;
    QHash<QString, bool> toolbar;
    // Counts the calls to syncOffline, so a test can tell which menus ask for it and how often.
    int syncs = 0;

    // QHash::value gives 0 or false for a key that was not set, so tests list just the commands
    // they want to be available.
    int engineCommandStatus(int c) const override { return status.value(c); }
    bool editCommandAvailable(int c) const override { return editing.value(c); }
    bool isRealPage() const override { return realPage; }
    bool documentLoaded() const override { return loaded; }
    bool bookmarkListEmpty() const override { return bookmarksEmpty; }
    void syncOffline() override { ++syncs; }
    bool offline() const override { return offlineFlag; }
    bool logoVisible() const override { return logo; }
    bool statusBarVisible() const override { return statusBar; }
    bool sidePanelVisible() const override { return side; }
    bool miniPanelVisible() const override { return mini; }
    bool toolbarCommandAvailable(const QString& k) const override { return toolbar.value(k); }
};

// Turns changes into one comparable line. A property that the rule leaves alone adds no mark,
// which keeps "not touched" apart from "switched off": "Copy -on" sets enabled to false and says
// nothing of the check mark.
QString describe(const QList<PopupRules::Change>& changes) {
    QStringList out;
    for (const PopupRules::Change& c : changes) {
        QString s = c.caption;
        if (c.enabled) s += *c.enabled ? " +on" : " -on";
        if (c.checked) s += *c.checked ? " +check" : " -check";
        out << s;
    }
    return out.join(" | ");
}

}  // namespace

// The first two characters of a key choose the menu and the rest is the command: "00Save As" is
// "Save As" for the file handler, and "2E1" is component 1 for the halvorn handler. Reserved or
// unknown codes must call nothing.
TEST(MenuDispatch, KeysSplitIntoMenuAndCommand) {
    struct Case {
        QString key, caption, help;
        QStringList calls;
    };
    const Case cases[] = {
        {"00Save As", "Save &As...", "", {"file Save As"}},
        // Two characters: the command is the help text.
        {"3C", "Example page", "http://a.example/page", {"navigate http://a.example/page"}},
        {"28", "A bookmark", "http://b.example/", {"navigate http://b.example/"}},
        {"2A", "A Netscape bookmark", "http://n.example/", {"navigate http://n.example/"}},
        {"24", "Edit Bookmarks...\tCtrl+E", "", {"editbookmarks"}},
        {"TBBack", "Earlier page", "http://back.example/", {"dropdown Back #7"}},
        {"2E1", "Companion", "/opt/x/companion", {"halvorn 1 #7"}},
        {"26", "Reserved", "", {}},
        {"99Anything", "Unknown", "", {}},
        // A tab in the key counts only with "..." in the caption.
        {"2CNews\tNews from the long folder.url",
         "News...",
         "/fav/News.url",
         {"favourite #7 News from the long folder.url"}},
        {"2CNews\tfull", "News", "/fav/News.url", {"favourite #7 "}},
    };
    for (const Case& c : cases) {
        // The key is printed on failure because the cases have no names of their own.
        EXPECT_EQ(dispatch(c.key, c.caption, c.help), c.calls) << c.key.toStdString();
    }
}

TEST(MenuDispatch, KeyWithTabIsCutBackAndWrittenBack) {
    // The text after the tab is the full file name, used when the caption was shortened with
    // "...". The key is then cut back to the part before the tab, and newKey hands that to the
    // caller to store.
    const auto split =
        MenuDispatcher::split("2CNews\tNews of the week.url", "News...", "/fav/News.url");
    ASSERT_TRUE(split.newKey.has_value());
    EXPECT_EQ(*split.newKey, "2CNews");
    EXPECT_EQ(split.code, "2C");
    EXPECT_EQ(split.command, "News");
    EXPECT_EQ(split.fullName, "News of the week.url");
    // The tab is there but the caption has no "...", so there is no key to write back.
    EXPECT_FALSE(MenuDispatcher::split("2CNews\tx", "News", "").newKey.has_value());
}

// Walks the whole menu table and clicks each item, so a row added with a code that no handler
// knows fails here. A new menu code also needs an entry in the table below.
TEST(MenuDispatch, EveryItemOfTheTreeReachesTheHandlerOfItsMenu) {
    const QHash<QString, QString> handlerOfCode{
        {"00", "file"},      {"02", "edit"},          {"04", "view"},       {"06", "toolbars"},
        {"08", "webinfo"},   {"0A", "translate"},     {"0C", "fonts"},      {"0E", "gowake"},
        {"22", "bookmarks"}, {"24", "editbookmarks"}, {"2C", "favourite"},  {"2A", "navigate"},
        {"2E", "halvorn"},   {"30", "help"},          {"32", "onlinehelp"}, {"34", "about"},
        {"3C", "navigate"},  {"TB", "dropdown"}};
    // One component is passed in so that the Halvorn menu has a real entry instead of its "(None)"
    // placeholder.
    QList<MenuRow> rows = MenuTree::rows(kSep, {{"Tidepen", "/opt/h/tidepen", true}});
    const QList<MenuRow> groups =
        MenuTree::dropDownRows(kSep, {"site", "http://s/", "http://a/", "http://y/", "http://e/"});
    rows += groups;
    QSet<int> parents;
    // Rows name their parent by index. An index that turns up here belongs to a submenu, which
    // opens instead of being clicked.
    for (const MenuRow& r : rows) parents.insert(r.parent);
    int leaves = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const MenuRow& r = rows[i];
        // Submenus and separators are not clicked; every other item is.
        if (r.caption.startsWith(kSep) || r.parent == -1 || parents.contains(i)) continue;
        const QStringList calls = dispatch(r.key, r.caption, r.helpText, i);
        // Exactly one call: none would mean a dead item, and two would mean that one click does
        // two things. It also guards calls.front() below.
        ASSERT_EQ(calls.size(), 1) << r.key.toStdString();
        // The space after the name keeps one handler from passing for another whose name starts
        // the same. The second comparison is for editbookmarks, which records no command.
        EXPECT_TRUE(calls.front().startsWith(handlerOfCode.value(r.key.left(2)) + " ") ||
                    calls.front() == handlerOfCode.value(r.key.left(2)))
            << r.key.toStdString() << " -> " << calls.front().toStdString();
        ++leaves;
    }
    // Guards against a loop that skips nearly everything and passes without testing. It is a lower
    // bound, so adding items does not break it.
    EXPECT_GT(leaves, 70);
}

TEST(MenuTreeTable, CaptionsShortcutsAndKeys) {
    const QList<MenuRow> rows = MenuTree::rows(kSep, {});
    QHash<QString, QString> captionOfKey;
    QStringList keys;
    for (const MenuRow& r : rows) {
        // Where rows share a key, the first caption is kept; a plain insert would replace it with
        // the last one.
        if (!captionOfKey.contains(r.key)) captionOfKey.insert(r.key, r.caption);
        // Kept as a list beside the hash because the duplicates have to be counted further down.
        keys << r.key;
    }
    const QList<QPair<QString, QString>> expected{
        {"00New Window", "&New Window\tCtrl+N"},
        {"00Open", "&Open\tCtrl+O"},
        {"00Print", "&Print\tCtrl+P"},
        {"00Edit With Tidepen", "E&dit with Tidepen"},
        {"02Delete", "Delete\tDel"},
        {"02Find Next", "Find Next\tF3"},
        {"02Options", "&Options\tShift+F2"},
        {"04FullScreen", "FullScreen\tF11"},
        {"04Theater Mode", "Theater Mode\tF12"},
        {"06MenuBar", "MenuBar\tCtrl+M"},
        {"04History", "&History\tCtrl+H"},
        {"0EBack", "Back\tAlt+Left Arrow"},
        {"0EForward", "Forward\tAlt+Right Arrow"},
        {"0EStop", "Stop\tEsc"},
        {"0EHome", "Home\tAlt+Home"},
        {"22Add to Bookmarks", "Add to Bookmarks\tCtrl+D"},
        {"24", "Edit Bookmarks...\tCtrl+E"},
        {"22Add to Links", "Add to Links\tCtrl+L"},
        {"2EAutoUpdate", "AutoUpdate\tCtrl+F1"},
        {"30Contents", "&Contents\tF1"},
        {"0CSize4", "Largest"},
        {"0CSize0", "Smallest"},
        {"0AenTogr", "to Greek"},
        {"0ApoToen", "to English"},
        {"34About TWLibrary", "About TW&Library"},
        {"0Es1", kSep + "Recent Pages"},
        {"22s2", kSep + "Tidewake Bookmarks"}};
    // A key that is missing from the table gives an empty caption, so a renamed or removed item
    // fails here as well.
    for (const auto& [key, caption] : expected)
        EXPECT_EQ(captionOfKey.value(key), caption) << key.toStdString();
    // Top-level menus in bar order, keyed by their codes.
    QStringList top;
    for (const MenuRow& r : rows) {
        if (r.parent == -1) top << r.key + "=" + r.caption;
    }
    EXPECT_EQ(top, QStringList({"00=&File", "02=&Edit", "04=&View", "0E=&GoWake", "22=&Bookmarks",
                                "2E=&Halvorn", "30=&Help"}));
    // Separator keys are unique within a menu.
    for (const char* s : {"00s0", "00s1", "00s2", "02s0", "02s1", "04s0", "04s1", "04s2"}) {
        // A count of 1 catches a separator that was dropped as well as one that was repeated.
        EXPECT_EQ(keys.count(QString::fromLatin1(s)), 1) << s;
    }
}

// Lists the rows directly under the Halvorn menu as key, caption, help text and state, so that
// order and numbering are compared together.
TEST(MenuTreeTable, HalvornMenuWithAndWithoutComponents) {
    auto halvorn = [](const QList<InstalledComponent>& components) {
        const QList<MenuRow> rows = MenuTree::rows(kSep, components);
        int menu = -1;
        for (int i = 0; i < rows.size(); ++i) {
            // The menu is found by key and top level, and its row index is then what its children
            // carry as parent.
            if (rows[i].key == "2E" && rows[i].parent == -1) menu = i;
        }
        QStringList out;
        for (const MenuRow& r : rows) {
            if (r.parent != menu) continue;
            out << QString("%1|%2|%3|%4")
                       .arg(r.key, r.caption, r.helpText, r.enabled ? "on" : "off");
        }
        return out;
    };
    // Without components a disabled "(None)" holds their place. Its key "2Es" has no number, which
    // keeps it apart from the separators 2Es0 and 2Es1.
    EXPECT_EQ(halvorn({}),
              QStringList({"2EAutoUpdate|AutoUpdate\tCtrl+F1||on", "2Es0|" + kSep + "Installed||on",
                           "2Es|(None)||off", "2Es1|" + kSep + "Open windows||on",
                           "2EMinimize All|Minimize All||on", "2EExit All|Exit All||on"}));
    const QStringList two =
        halvorn({{"TwUpdate", "/p/twupdate", true}, {"Gone", "/p/gone", false}});
    // Components are numbered from 0 behind the code "2E", with their path as help text. One whose
    // file is not present is listed but disabled.
    EXPECT_EQ(two.mid(2, 2), QStringList({"2E0|TwUpdate|/p/twupdate|on", "2E1|Gone|/p/gone|off"}));
    // Six rows less "(None)" plus two components make seven.
    EXPECT_EQ(two.size(), 7);
}

TEST(MenuTreeTable, DropDownGroupsAndRecentPages) {
    // The five texts are the caption and address of the first search entry, then the addresses
    // behind AltaVista, Yahoo and "More...". The last one is wrapped into a "tic:nav.side(...)"
    // command.
    const QList<MenuRow> rows = MenuTree::dropDownRows(
        kSep,
        {"www.tidewake.example", "http://s.example/", "http://av/", "http://y/", "http://e/"});
    QStringList out;
    for (const MenuRow& r : rows)
        out << QString("%1|%2|%3|%4").arg(r.parent).arg(r.key, r.caption, r.helpText);
    // The leading number is the parent's row index. The three groups all have the key "TB" and sit
    // at rows 2, 5 and 11, so the index is what tells them apart, and inserting a row shifts the
    // numbers after it.
    EXPECT_EQ(out,
              QStringList({"-1|tbBackButton||", "-1|tbForwardButton||", "-1|TB||",
                           "2|TBReload|Full Refresh|Reload this page from it's Server",
                           "2|TBReload|Refresh if Expired|Reload this page from it's Server only "
                           "if it has expired",
                           "-1|TB||", "5|TBSearch|www.tidewake.example|http://s.example/",
                           "5|TBSearch|AltaVista|http://av/", "5|TBSearch|Yahoo|http://y/",
                           "5|TBSearch|" + kSep + "|", "5|TBSearch|More...|tic:nav.side(http://e/)",
                           "-1|TB||", "11|TBPrint|Instant print|Print this page now"}));

    // Wraps the title in brackets instead of shortening it, which makes it visible that captions
    // pass through the fitting function.
    auto fit = [](const QString& t) { return "<" + t + ">"; };
    // The current slot counts from 1: slot 2 checks the second page, at index 1.
    const auto pages = MenuTree::recentPageRows({{"http://a/", "A"}, {"http://b/", "B"}}, 2, fit);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].caption, "<A>");
    EXPECT_EQ(pages[0].helpText, "http://a/");
    EXPECT_FALSE(pages[0].checked);
    EXPECT_TRUE(pages[1].checked);
    EXPECT_EQ(pages[1].key, "3C");
    // A current slot of 0 marks the first page; no pages leave "(Empty)", disabled.
    EXPECT_TRUE(MenuTree::recentPageRows({{"http://a/", "A"}}, 0, fit)[0].checked);
    const auto none = MenuTree::recentPageRows({}, 0, fit);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].caption, "(Empty)");
    EXPECT_FALSE(none[0].enabled);
}

// Opens each menu against the same fake window while its answers are changed step by step. The
// settings carry over from one menu to the next, so the order of the blocks matters.
TEST(PopupRulesTable, EachMenuOpensWithItsRule) {
    FakeState s;
    // The values cover the flag combinations: 3 and 2 switch their items on, 1 and 0 leave them
    // off. That gives the three "+on" and two "-on" among the engine's commands below.
    s.status = {{70, 3}, {71, 1}, {27, 2}, {2003, 0}, {2004, 3}};
    s.offlineFlag = true;
    s.realPage = false;
    EXPECT_EQ(describe(PopupRules::changes("&File", s)),
              "E&dit with Tidepen -on | &Save +on | Save &As... -on | &Print +on | Print "
              "Pre&view... -on | "
              "Page Set&up... +on | Of&fline Surfing +check");
    // Opening the File menu must ask for the offline state once, or its check mark could be out of
    // date.
    EXPECT_EQ(s.syncs, 1);
    // Two editing commands are available, which enables Cut and Paste. Copy, Delete and Select All
    // are not in the table and go off. The two Find items are off because no document is loaded.
    s.editing = {{16, true}, {26, true}};
    s.loaded = false;
    EXPECT_EQ(describe(PopupRules::changes("&Edit", s)),
              "Cut +on | Copy -on | Paste +on | Delete -on | Select All -on | Find in Page -on | "
              "Find Next -on");
    EXPECT_EQ(describe(PopupRules::changes("&View", s)),
              "Tidewake Logo +check | &StatusBar -check | DizUzar +check | MiniBrowser -check | "
              "Page &Source -on | "
              "Page &Properties -on | Last Surfing's &Info -on");
    // Forward is left out of the table, so it counts as not available.
    s.toolbar = {{"Back", true}, {"Stop", true}};
    EXPECT_EQ(describe(PopupRules::changes("&GoWake", s)), "Back +on | Forward -on | Stop +on");
    // The bookmark items depend on different things: adding needs a real page, editing needs a
    // list that is not empty.
    s.realPage = true;
    s.bookmarksEmpty = true;
    EXPECT_EQ(describe(PopupRules::changes("&Bookmarks", s)),
              "Add to Bookmarks +on | Edit Bookmarks... -on | Add to Links +on");
    EXPECT_EQ(describe(PopupRules::changes("Web Info", s)),
              "BookMarks -on | Instructions -on | Compare -on");
    EXPECT_EQ(describe(PopupRules::changes("&Fonts", s)), "Select -on");
    // These menus have no opening rule, so their items must be left exactly as they are.
    for (const char* other :
         {"Toolbars", "&Help", "&Halvorn", "&Translate Page", "Size", "&About"}) {
        EXPECT_TRUE(PopupRules::changes(other, s).isEmpty()) << other;
    }
    // Still 1 after all the other menus: the File menu alone syncs the offline state.
    EXPECT_EQ(s.syncs, 1);
}

// The same question can be asked by engine command number or by name. Numbers go by the status
// flags, names by the state of the page, the document or the bookmark list.
TEST(CommandAllowedTest, NumbersAndNames) {
    FakeState s;
    s.status = {{70, 3}, {27, 1}};
    s.realPage = true;
    s.loaded = false;
    s.bookmarksEmpty = false;
    EXPECT_TRUE(CommandAllowed::test(70, s));
    EXPECT_FALSE(CommandAllowed::test(27, s));  // supported, not enabled
    EXPECT_FALSE(CommandAllowed::test(2003, s));
    // The mixed spellings here and below show that names are matched without regard to case.
    EXPECT_TRUE(CommandAllowed::test(QStringLiteral("Add To Bookmarks"), s));
    EXPECT_TRUE(CommandAllowed::test(QStringLiteral("add to links"), s));
    EXPECT_FALSE(CommandAllowed::test(QStringLiteral("find in page"), s));
    EXPECT_FALSE(CommandAllowed::test(QStringLiteral("FIND NEXT"), s));
    EXPECT_TRUE(CommandAllowed::test(QStringLiteral("edit bookmarks"), s));
    EXPECT_FALSE(CommandAllowed::test(QStringLiteral("print"), s));
    // The three answers are turned round so that adding a bookmark, editing bookmarks and finding
    // the next match are each seen both allowed and refused.
    s.realPage = false;
    s.bookmarksEmpty = true;
    s.loaded = true;
    EXPECT_FALSE(CommandAllowed::test(QStringLiteral("add to bookmarks"), s));
    EXPECT_FALSE(CommandAllowed::test(QStringLiteral("edit bookmarks"), s));
    EXPECT_TRUE(CommandAllowed::test(QStringLiteral("find next"), s));
}

TEST(FontSizeTest, CommandsAndStoredValues) {
    // The round trip covers the whole range: the five sizes 0 to 4 must survive being turned into
    // a command and back.
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(FontSize::fromCommand(FontSize::command(n)), n);
    // The match is strict: one number from 0 to 4 after "Size", with a capital S. "Select" is in
    // the list because it shares the Fonts menu and must not be taken for a size.
    for (const char* bad : {"Size5", "Size-1", "Size", "size2", "Sizex", "Select", ""}) {
        EXPECT_FALSE(FontSize::fromCommand(QString::fromLatin1(bad)).has_value()) << bad;
    }
    EXPECT_EQ(FontSize::fromSetting(QVariant(0)), 0);
    EXPECT_EQ(FontSize::fromSetting(QVariant(4)), 4);
    // A number stored as text is accepted just like a real one.
    EXPECT_EQ(FontSize::fromSetting(QVariant(QStringLiteral("3"))), 3);
    // Whatever is out of range or not a number falls back to 2, the middle size, instead of the
    // nearest valid one: 5 does not become 4.
    EXPECT_EQ(FontSize::fromSetting(QVariant(5)), 2);
    EXPECT_EQ(FontSize::fromSetting(QVariant(-1)), 2);
    EXPECT_EQ(FontSize::fromSetting(QVariant(QString(QChar(0)))), 2);
    EXPECT_EQ(FontSize::fromSetting(QVariant(QStringLiteral("big"))), 2);
}

// Compares whole addresses because the rows do not follow one pattern and cannot be built from the
// two language codes.
TEST(PageTranslationTest, EachCommandSendsItsOwnRow) {
    const QString base = "http://translate.example:8080/t";
    // The blank, the "&" and the "%2F" would all change if the address were encoded on its way
    // into the query.
    const QString page = "http://page.example/a b?x=1&y=%2F";
    // The languages are joined by "%2F" in the rows from English and by a plain "/" in the rows to
    // English. Both spellings are compared literally, so they must not be made alike.
    const QList<QPair<QString, QString>> rows{
        {"enTofr", "?Sequence=core&Language=English%2FFrench&Url="},
        {"enToge", "?Sequence=core&Language=English%2FGerman&Url="},
        {"enToit", "?Sequence=core&Language=English%2FItalian&Url="},
        {"enTosp", "?Sequence=core&Language=Spanish%2FEnglish&Url="},
        {"enTopo", "?Sequence=core&Language=English%2FPortuguese&Url="},
        {"frToen", "?Sequence=core&Language=English/French&Url="},
        {"geToen", "?Sequence=core&Language=English/German&Url="},
        {"spToen", "?Sequence=core&Language=English/Spanish&Url="},
        {"poToen", "?Sequence=core&Language=Portuguese/English&Url="}};
    for (const auto& [command, query] : rows) {
        // The page address goes after "Url=" unchanged, its own query string included.
        EXPECT_EQ(PageTranslation::address(command, page, base), base + query + page)
            << command.toStdString();
    }
    // A pair without a row gives an empty address. The menu does offer "enTogr", so callers have
    // to expect the empty result.
    for (const char* none : {"itToen", "enTogr", "grToen", "frTode", ""}) {
        EXPECT_TRUE(PageTranslation::address(QString::fromLatin1(none), page, base).isEmpty())
            << none;
    }
}

TEST(PageTranslationTest, ServiceAddressFromTheEnvironment) {
    tw::test::TestEnvironment env;
    // With no address in the variable there must still be a base to fall back on.
    env.setEnv("TIDEWAKE_TRANSLATE_URL", QString());
    EXPECT_FALSE(PageTranslation::serviceBase().isEmpty());
    // Set after the first question has been answered, so the new value is seen only if the
    // variable is read again instead of being remembered.
    env.setEnv("TIDEWAKE_TRANSLATE_URL", "http://127.0.0.1:9/tr");
    EXPECT_EQ(PageTranslation::address("frToen", "http://p/"),
              "http://127.0.0.1:9/tr?Sequence=core&Language=English/French&Url=http://p/");
}

TEST(InstalledComponentsTest, InventoryRows) {
    // Names and paths are two parallel rows matched by index. Five go in and two come out: the
    // browser itself is dropped in either spelling, and so is the blank name, each together with
    // its path.
    const QVariant inventory = QVariant::fromValue(
        QList<QStringList>{{"TidewakeBrowser", "TwUpdate", "  ", "Tidepen", "tidewakebrowser"},
                           {"/p/tidewake", "/p/twupdate", "/p/blank", "/p/tidepen", "/p/again"}});
    // The check for the file is passed in, so no file has to exist: only /p/twupdate counts as
    // present here.
    const auto list = InstalledComponents::fromInventory(
        inventory, [](const QString& path) { return path == QLatin1String("/p/twupdate"); });
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, "TwUpdate");
    EXPECT_TRUE(list[0].present);
    EXPECT_EQ(list[1].name, "Tidepen");
    EXPECT_EQ(list[1].path, "/p/tidepen");
    // A component without its file stays in the list and is only marked, which lets the menu show
    // it disabled.
    EXPECT_FALSE(list[1].present);
    // The library's answer for an empty inventory: one empty text per row.
    EXPECT_TRUE(
        InstalledComponents::fromInventory(QVariant::fromValue(QList<QStringList>{{""}, {""}}),
                                           [](const QString&) { return true; })
            .isEmpty());
}
