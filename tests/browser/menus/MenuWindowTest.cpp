// The menus of a real browser window: text sizes, shortcuts, recent pages, translation,
// components, the overflow popup's copy and the address box's editing commands.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

#include "browser/app/frmBrowser.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarksMenu.h"
#include "browser/menus/MainMenu.h"
#include "browser/menus/MenuActions.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/MenuShortcuts.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;
using tw::platform::cMenu;
using tw::platform::MenuShortcuts;

namespace {

// Gives a real window to each test, with a local server for its pages and a recorder in place of
// starting programs. SetUp does not open the window: a test first writes the settings it needs and
// then calls start(), which also fills in hvn, the menu that the other helpers use.
class MenuWindow : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setText(kMain, "App Path", env->programFolder());
        // Translation requests go to the local server, which keeps a list of what it was asked
        // for.
        env->setEnv("TIDEWAKE_TRANSLATE_URL", server.url("/tr"));
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/tr", "Translated");
        server.page("/help", "Online help");
        // Nothing is really started. The command line is noted and success reported, so the caller
        // goes on as if the program ran.
        MenuActions::setStarter([this](const QString& program, const QStringList& arguments) {
            started << program + " " + arguments.join(' ');
            return true;
        });
    }
    void TearDown() override {
        // The starter is set for the whole class and the one from SetUp holds this fixture's
        // address, so it has to be replaced before the fixture is gone.
        MenuActions::setStarter([](const QString&, const QStringList&) { return false; });
        StartupFixture::TearDown();
    }

    void start() {
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        hvn = window->menuObject();
    }

    bool go(const QString& address) { return navigateAndWait(window, address); }

    void click(const QString& key) {
        const int index = hvn->indexOfKey(key);
        // Items are numbered from 1, so an index that is not above 0 means there is no such key.
        ASSERT_GT(index, 0) << key.toStdString();
        hvn->fireClick(index);
    }

    // Collects every marked size instead of the first, so that two marks at once, or none, would
    // show up in the comparison.
    QStringList checkedSizes() const {
        QStringList out;
        for (int n = 0; n <= 4; ++n) {
            if (hvn->checked(hvn->indexOfKey(QString("0CSize%1").arg(n))))
                out << QString::number(n);
        }
        return out;
    }

    // Returns the outcome instead of asserting it: a fatal check inside a helper would leave only
    // the helper, and the test would go on without an active window.
    bool activate() {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    tw::test::LocalHttpServer server;
    frmBrowser* window = nullptr;
    cMenu* hvn = nullptr;
    QStringList started;
};

}  // namespace

TEST_F(MenuWindow, TextSizeWritesFontSizeAndLeavesOneMark) {
    setNumber(kDefaultUser, "FontSize", 3);
    start();
    EXPECT_EQ(checkedSizes(), QStringList({"3"}));
    // Serves as the yardstick: size 0 must come out smaller and size 4 larger, whatever the exact
    // factors are.
    const qreal size3 = window->web1()->page()->zoomFactor();

    click("0CSize0");
    EXPECT_EQ(number(kDefaultUser, "FontSize"), 0);
    // The stored value is changed behind the menu's back while size 0 is already marked. A click
    // that skipped the current size would leave the 9 there.
    setNumber(kDefaultUser, "FontSize", 9);
    click("0CSize0");  // the second time writes again
    EXPECT_EQ(number(kDefaultUser, "FontSize"), 0);
    EXPECT_EQ(checkedSizes(), QStringList({"0"}));
    EXPECT_LT(window->web1()->page()->zoomFactor(), size3);

    click("0CSize4");
    EXPECT_EQ(number(kDefaultUser, "FontSize"), 4);
    EXPECT_EQ(checkedSizes(), QStringList({"4"}));
    EXPECT_GT(window->web1()->page()->zoomFactor(), size3);

    // "Size" itself and "Select" are no sizes.
    click("0CSize");
    click("0CSelect");
    EXPECT_EQ(number(kDefaultUser, "FontSize"), 4);
}

TEST_F(MenuWindow, UnusableStoredFontSizeStartsMedium) {
    // Sizes run from 0 to 4, so 7 cannot be used; the mark falls on 2.
    setText(kDefaultUser, "FontSize", "7");
    start();
    EXPECT_EQ(checkedSizes(), QStringList({"2"}));
}

TEST_F(MenuWindow, ShortcutsFireTheirItems) {
    start();
    // Two pages are visited so that there is one to go back to at the end.
    ASSERT_TRUE(go(server.url("/a")));
    ASSERT_TRUE(go(server.url("/b")));
    // Key shortcuts reach a window only while it is active. That is also why it is activated again
    // after each modal window below.
    ASSERT_TRUE(activate());
    MenuActions* actions = window->menuActions();
    QSignalSpy toolbars(actions, &MenuActions::toolbarsCommandRequested);
    QSignalSpy history(actions, &MenuActions::historyPanelRequested);
    QSignalSpy options(actions, &MenuActions::optionsRequested);
    QSignalSpy modes(actions, &MenuActions::windowModeRequested);
    QSignalSpy links(actions, &MenuActions::addToLinksRequested);
    QSignalSpy open(window, &frmBrowser::openLocationRequested);
    // The options and open-location windows are modal now: closed as soon as they show.
    auto closeModal = [] {
        QTimer::singleShot(200, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };

    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(toolbars.size(), 1);
    // The signal carries the key without its two-digit prefix, "06MenuBar" becoming "MenuBar",
    // together with the item's number.
    EXPECT_EQ(toolbars[0][0].toString(), "MenuBar");
    EXPECT_EQ(toolbars[0][1].toInt(), hvn->indexOfKey("06MenuBar"));
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(history.size(), 1);
    closeModal();
    QTest::keyClick(window, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(options.size(), 1);
    ASSERT_TRUE(activate());
    QTest::keyClick(window, Qt::Key_F12);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes[0][0].toBool(), true);
    closeModal();
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open.size(), 1);
    ASSERT_TRUE(activate());
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(links.size(), 1);  // a real page may be added

    // Alt+Left presses Back; the GoWake rules enable it first.
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    // The visits were the start page, /a and /b, so one step back is /a.
    EXPECT_TRUE(waitFor([&] { return window->currentAddress() == server.url("/a"); }));
}

TEST_F(MenuWindow, DisabledItemsStaySilentUnderTheirShortcut) {
    start();
    // The library's blank page is no real page.
    window->navigate(module1().blankPage);
    // The address alone is not enough: the view must also have finished loading before the
    // shortcut is tried.
    ASSERT_TRUE(waitFor([&] {
        return window->currentAddress() == module1().blankPage && !window->web1()->Busy();
    }));
    ASSERT_TRUE(activate());
    QSignalSpy links(window->menuActions(), &MenuActions::addToLinksRequested);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    // On a real page the same keys raise this signal once, as the test above shows. Here the item
    // is disabled, and the shortcut must respect that just as a click would.
    EXPECT_EQ(links.size(), 0);
    EXPECT_FALSE(hvn->enabled(hvn->indexOfKey("22Add to Links")));
}

TEST_F(MenuWindow, RecentPagesFollowTheVisitsAndNavigate) {
    start();
    ASSERT_TRUE(go(server.url("/a")));
    ASSERT_TRUE(go(server.url("/b")));
    const QVector<int> items = [&] {
        QVector<int> out;
        // The recent pages share the key "3C", so they are told apart by their place among the
        // menu's children and not by a lookup.
        for (int i : hvn->children(window->mainMenu()->goWakeMenu())) {
            if (hvn->key(i) == "3C") out << i;
        }
        return out;
    }();
    ASSERT_EQ(items.size(), 3);  // the start page too
    // The newest page comes first, and the check mark shows the page the window is on.
    EXPECT_EQ(hvn->caption(items[0]), "Page B");
    EXPECT_EQ(hvn->helpText(items[0]), server.url("/b"));
    EXPECT_TRUE(hvn->checked(items[0]));
    EXPECT_EQ(hvn->caption(items[1]), "Page A");
    EXPECT_FALSE(hvn->checked(items[1]));
    // Items that share the key "3C" navigate by their own help text.
    hvn->fireClick(items[1]);
    EXPECT_TRUE(waitFor([&] { return window->currentAddress() == server.url("/a"); }));
}

TEST_F(MenuWindow, TranslationOpensTheServiceWithThePageAddress) {
    start();
    // The page has a query of its own, to see that it arrives whole at the end of the service's
    // address.
    ASSERT_TRUE(go(server.url("/a?x=1")));
    click("0AfrToen");
    EXPECT_TRUE(waitFor([&] {
        return server.requests().contains("/tr?Sequence=core&Language=English/French&Url=" +
                                          server.url("/a?x=1"));
    })) << server.requests().join(", ").toStdString();
    // Only the service's requests count: the translated page's own (its icon) may come later.
    const auto serviceRequests = [&] {
        return server.requests().filter(QRegularExpression("^/tr\\?")).size();
    };
    // Taken after the first translation has arrived, so that any growth can come only from the
    // next click.
    const auto before = serviceRequests();
    click("0AitToen");  // no service for this pair
    // There is no event to wait for when nothing should happen, so a request is given 200 ms to
    // show itself.
    QTest::qWait(200);
    EXPECT_EQ(serviceRequests(), before);
}

TEST_F(MenuWindow, ComponentsStartOrReportTheirMissingFile) {
    const QString tool = env->programFolder() + "gadget";
    // An empty file will do: the item depends on the file being there, not on its content.
    QFile(tool).open(QIODevice::WriteOnly);
    // A component is known by its settings, which are written before start() so that the new
    // window's menu can list it.
    setText("Software\\Halvorn\\Gadget", "App Name", "gadget");
    setText("Software\\Halvorn\\Gadget", "App Path", env->programFolder());
    setText("Software\\Halvorn\\Ghost", "App Name", "ghost");
    setText("Software\\Halvorn\\Ghost", "App Path", env->programFolder());
    start();
    const int gadget = hvn->indexOfCaption("Gadget");
    const int ghost = hvn->indexOfCaption("Ghost");
    ASSERT_GT(gadget, 0);
    ASSERT_GT(ghost, 0);
    // Ghost is registered but has no file: it is listed all the same, only disabled.
    EXPECT_FALSE(hvn->enabled(ghost));
    EXPECT_TRUE(hvn->enabled(gadget));

    hvn->fireClick(gadget);
    // The recorder joins program and arguments with a blank, so a start without arguments ends in
    // one.
    EXPECT_EQ(started, QStringList({tool + " "}));
    // Removed after start-up: enabled until chosen once.
    QFile::remove(tool);
    EXPECT_TRUE(hvn->enabled(gadget));
    dialogs->clear();
    // The file is looked for again at the click. When it is missing, the user gets one message,
    // the item is disabled, and nothing is started.
    hvn->fireClick(gadget);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "An unexpected error has occurred.\nGadget was not found.");
    EXPECT_EQ(dialogs->messages()[0].style, tw::platform::vbExclamation);
    EXPECT_FALSE(hvn->enabled(gadget));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(MenuWindow, EditorAndLocalHelpWhenMissing) {
    start();
    ASSERT_TRUE(go(server.url("/a")));
    dialogs->clear();
    click("00Edit With Tidepen");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "The Tidepen component was not found.\nPlease run Tidewake AutoUpdate.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
    EXPECT_TRUE(started.isEmpty());

    // The file appears while the window is open and the next click finds it, so the earlier
    // failure was not remembered.
    QFile(module1().appPath + "tidepen").open(QIODevice::WriteOnly);
    click("00Edit With Tidepen");
    // The editor gets the address of the current page as its argument.
    EXPECT_EQ(started, QStringList({module1().appPath + "tidepen " + server.url("/a")}));

    // A file where the help folder would go: the help book cannot be written out.
    QFile(module1().appPath + "help").open(QIODevice::WriteOnly);
    dialogs->clear();
    // The "no" is prepared before the click, since the question is asked while the click is
    // handled.
    dialogs->answer(tw::platform::vbNo);
    click("30Contents");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "Local help is not available.\nWould you like to try the online help files?");
    // After a "no" the window must stay where it was and not go to the online help.
    EXPECT_EQ(window->currentAddress(), server.url("/a"));
}

TEST_F(MenuWindow, FileCommandsNotAllowedSayWhy) {
    start();
    // Nothing to save before a document is there: the window's own view is asked.
    window->web1()->page()->setUrl(QUrl());
    dialogs->clear();
    click("00Save");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "This action is cannot be executed at this time.\nPlease try again later.'");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III");
}

TEST_F(MenuWindow, OverflowCopyHoldsOnlyTheHiddenMenus) {
    start();
    auto* bar = window->findChild<tw::platform::cMenuBar*>();
    ASSERT_NE(bar, nullptr);
    window->resize(1400, 600);
    // The condition is never true, so this just lets events run for 200 ms, enough for the menu
    // bar to lay itself out at the new width.
    waitFor([] { return false; }, 200);
    MenuActions* state = window->menuActions();
    QHash<int, int> origin;
    auto wide = window->mainMenu()->overflowCopy(bar, *state, &origin);
    QStringList wideTop;
    for (int i : wide->children(0)) wideTop << wide->key(i) + "=" + wide->caption(i);
    // Every menu fits: the copy holds no top-level menu at all.
    ASSERT_TRUE(bar->buttonVisible(6));
    // Its entries carry key and caption, so a failure names the menus that should not have been
    // copied.
    EXPECT_TRUE(wideTop.isEmpty()) << wideTop.join(',').toStdString();

    // At this width the first menu still has its button and the last ones do not, so "30" must be
    // in the copy and "00" must not.
    bar->setFixedWidth(120);
    waitFor([] { return false; }, 200);
    // The numbers from the wide copy would otherwise stay in the map beside those of the narrow
    // one.
    origin.clear();
    auto narrow = window->mainMenu()->overflowCopy(bar, *state, &origin);
    QStringList top;
    for (int i : narrow->children(0)) top << narrow->key(i);
    EXPECT_TRUE(top.contains("30")) << top.join(',').toStdString();
    EXPECT_FALSE(top.contains("00"));
    // Item numbers run from 1 to count() inclusive. The copy numbers its items anew, so origin is
    // what leads from a copied item back to the real one that has to be clicked.
    for (int i = 1; i <= narrow->count(); ++i) {
        EXPECT_FALSE(narrow->key(i).startsWith("TB") || narrow->key(i).startsWith("tb"))
            << narrow->key(i).toStdString();
        // Every copied item maps back to the real one with the same key.
        EXPECT_EQ(hvn->key(origin.value(i)), narrow->key(i));
    }
}

TEST_F(MenuWindow, EditCommandsActOnTheFocusedAddressBox) {
    start();
    ASSERT_TRUE(activate());
    QLineEdit* box = window->cboAddress()->lineEdit();
    box->setFocus();
    // The command goes to whatever has the focus, so the test must not go on until the box really
    // has it.
    ASSERT_TRUE(waitFor([&] { return box->hasFocus(); }, 5000));
    box->setText("typed words");
    box->selectAll();
    click("02Cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "typed words");
    // The clipboard alone would not tell Cut from Copy; the emptied box does.
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(MenuWindow, ViewRuleReachesTheItemsUnderToolbars) {
    start();
    const int statusItem = hvn->indexOfKey("06StatusBar");
    const int logoItem = hvn->indexOfKey("06Tidewake Logo");
    // Marks that say the opposite of what the window shows.
    const bool statusShown = window->chrome()->statusBarVisible();
    // Both marks are set wrong on purpose. If they were right from the start, a rule that did
    // nothing would pass as well.
    hvn->setChecked(statusItem, !statusShown);
    hvn->setChecked(logoItem, !window->logoVisible());
    // Announces the opening of the parent menu "04" alone. The two items lie deeper, and their
    // marks must be right by the time their own submenu is shown.
    emit hvn->InitPopupMenu(hvn->indexOfKey("04"));
    EXPECT_EQ(hvn->checked(statusItem), statusShown);
    EXPECT_EQ(hvn->checked(logoItem), window->logoVisible());
}

TEST_F(MenuWindow, MenuBarMenuClosedWithoutChoosingRaisesMenuCancel) {
    start();
    auto* bar = window->findChild<tw::platform::cMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QSignalSpy cancels(hvn, &cMenu::MenuCancel);
    QSignalSpy clicks(hvn, &cMenu::Click);
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    // Unlike exec(), popup() returns at once, so the test can close the menu itself.
    file->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(waitFor([&] { return file->isVisible(); }));
    // Any other text will do: it makes the return to the default text visible once the menu is
    // cancelled.
    window->setStatusPanelText(2, "something");
    file->hide();
    // Waits for the signal instead of expecting it at once, because it may be sent only after the
    // menu has finished closing.
    ASSERT_TRUE(waitFor([&] { return cancels.size() == 1; }));
    EXPECT_EQ(window->statusPanelText(2), "Tidewake Browser");
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(MenuWindow, SubmenuWithoutEntriesNeverNavigates) {
    start();
    // An empty folder and a separator of the bookmark list, an address of blanks: items that
    // carry no page.
    BookmarkList& list = bookmarkList();
    using tw::test::rec;
    // The list begins with an empty record here as well as when it is reset at the end; the three
    // entries that matter follow it.
    list.records = {BookmarkRecord{}, rec(1, "Empty folder", "<folder>"),
                    rec(1, "Line", "<separator>"), rec(1, "Blank", "   ")};
    ASSERT_NE(window->bookmarksMenu(), nullptr);
    window->bookmarksMenu()->rebuild();

    const QString before = window->currentAddress();
    int starts = 0;
    // Ties the connection to this test. The function it calls writes to a local variable, while
    // the view may live on after the test has returned.
    QObject guard;
    QObject::connect(window->web1(), &tw::platform::cBrowser::BeforeNavigate2, &guard,
                     [&](const QString&, bool&) { ++starts; });
    int clicked = 0;
    for (int i = 1; i <= hvn->count(); ++i) {
        // Folder, separator and blank address all have the key "28", so each is reached by its
        // number. That makes the three clicks counted below.
        if (hvn->key(i) != QLatin1String("28")) continue;
        hvn->fireClick(i);
        ++clicked;
    }
    const int netscape = hvn->indexOfKey("2A");
    ASSERT_GT(netscape, 0);
    // A submenu can be clicked as an item only while it has no entries, so it is clicked only in
    // that case.
    if (hvn->childCount(netscape) == 0) hvn->fireClick(netscape);
    // A navigation might begin after the click has returned, so events run for 300 ms before the
    // count is read.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(clicked, 3);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(window->currentAddress(), before);
    // The list is shared by the whole program and would otherwise carry these records into the
    // next test.
    list.records = {BookmarkRecord{}};
}

namespace {

// A window whose Form_Load has returned and whose first page has not come yet: the
// Bookmarks menu waits for it, unless the user asks for it first.
class BookmarksBeforeFirstPage : public MenuWindow {
protected:
    // Prepares the moment between the window's loading and its first page. The shared list is
    // emptied and a bookmark file with two entries written before the window is made, so the
    // entries can come only from that file. Form_Load is called directly, without waiting for a
    // page as the usual start does.
    void SetUp() override {
        MenuWindow::SetUp();
        BookmarkList& list = bookmarkList();
        list.clear();
        list.currentBookmarkFile.clear();
        list.defaultBookmarkFile.clear();
        QFile file(env->programFolder() + "twbmk_Tidewake.hvn");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "Halvorn Tidewake Browser <User Bookmarks for Anna>\r\nformat=qdf3\r\n"
            "param=\r\ntag=\r\n\r\nlev=1\r\nttl=Alpha\r\nurl=http://alpha.example/"
            "\r\nlev=1\r\nttl=Beta\r\nurl=http://beta.example/\r\n");
        file.close();
        window = new frmBrowser();
        ASSERT_TRUE(window->Form_Load());
        hvn = window->menuObject();
        top = hvn->indexOfKey("22");
        ASSERT_GT(top, 0);
        // The tests mean something only if nothing is built yet, so both the flag and the menu
        // itself are checked here.
        ASSERT_FALSE(window->bookmarksMenu()->built());
        ASSERT_EQ(bookmarkCaptions(), QStringList());
    }

    // Counts just the bookmark entries, key "28"; the menu's fixed items are left out.
    QStringList bookmarkCaptions() const {
        QStringList out;
        for (int child : hvn->children(top)) {
            if (hvn->key(child) == QLatin1String("28")) out << hvn->caption(child);
        }
        return out;
    }

    // Built once: a second build would have added another "(Empty)" to each submenu.
    void expectBuiltOnceAfterTheFirstPage() {
        ASSERT_TRUE(waitFor([] { return module1().afterFirstPage.done(); }));
        // The first page has set off the waiting build. The extra time lets a second build do its
        // damage before the entries are counted.
        waitFor([] { return false; }, 300);
        EXPECT_EQ(bookmarkCaptions(), QStringList({"Alpha", "Beta"}));
        for (const char* submenu : {"2C", "2A"}) {
            const QVector<int> items = hvn->children(hvn->indexOfKey(submenu));
            ASSERT_EQ(items.size(), 1) << submenu;
            EXPECT_EQ(hvn->caption(items.front()), "(Empty)");
        }
    }

    int top = 0;
};

}  // namespace

TEST_F(BookmarksBeforeFirstPage, OpeningTheMenuBuildsItThenAndTheWaitingBuildDoesNothing) {
    QMenu* shown = nullptr;
    for (QAction* action : window->findChild<tw::platform::cMenuBar*>()->actions()) {
        // The menu bar's entries have no keys of their own here, so the right one is found by its
        // caption.
        if (action->text() == hvn->caption(top)) shown = action->menu();
    }
    ASSERT_NE(shown, nullptr);
    // Sends the signal Qt gives just before a menu appears, without putting the menu on the
    // screen. The entries must be there when the signal returns, or the user would see an unfilled
    // menu.
    emit shown->aboutToShow();
    QStringList texts;
    // Reads the menu the user would see, not the item model behind it: filling the model alone
    // would not be enough.
    for (QAction* action : shown->actions()) texts << action->text();
    EXPECT_TRUE(texts.contains("Alpha") && texts.contains("Beta")) << texts.join('|').toStdString();
    EXPECT_TRUE(hvn->enabled(hvn->indexOfKey("24")));
    expectBuiltOnceAfterTheFirstPage();
}

TEST_F(BookmarksBeforeFirstPage, CtrlDBuildsItThenAndTheWaitingBuildDoesNothing) {
    QShortcut* addShortcut = nullptr;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_D)) addShortcut = shortcut;
    }
    ASSERT_NE(addShortcut, nullptr);
    // The shortcut is fired directly, so the window does not have to be active.
    emit addShortcut->activated();
    // No wait comes before this check: the build has to be finished within the shortcut's own
    // handling.
    EXPECT_EQ(bookmarkCaptions(), QStringList({"Alpha", "Beta"}));
    expectBuiltOnceAfterTheFirstPage();
}

// Only the program's own tables make shortcuts: an item filled from data (a bookmark's or a
// page's title) whose caption carries a tab and a key's name fires nothing.
TEST(MenuShortcutTable, DataFilledItemsMakeNoShortcut) {
    QWidget window;
    cMenu menu;
    const int file = menu.addItem("&File", QString(), 0, 0, -1, false, true, "00");
    const QList<MenuRow> table = {{-1, "&File", {}, false, true, "00"},
                                  {0, "&New Window\tCtrl+N", {}, false, true, "00New Window"}};
    menu.addItem(table[1].caption, QString(), 0, file, -1, false, true, table[1].key);
    // Its caption has the same form as the table's, a tab and a key's name, but its key "28" does
    // not belong to the table. Going by captions alone would turn it into a second shortcut,
    // Ctrl+W.
    const int bookmark =
        menu.addItem("Free prizes\tCtrl+W", "http://evil.example/", 0, file, -1, false, true, "28");
    MenuShortcuts shortcuts(&menu, &window, MainMenu::shortcutTable(table));
    shortcuts.rebuild();
    QList<QKeySequence> keys;
    // The shortcuts are children of the window, so this finds all that were made, wanted or not.
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) keys << shortcut->key();
    EXPECT_EQ(keys, QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_N)}));

    // Found by its key when pressed, so an item that took a removed item's number is safe.
    QSignalSpy clicks(&menu, &cMenu::Click);
    emit window.findChild<QShortcut*>()->activated();
    // Pressing the one shortcut gives one click, and it must carry the number of the table's item
    // and not the bookmark's.
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), menu.indexOfKey("00New Window"));
    EXPECT_NE(clicks[0][0].toInt(), bookmark);
}
