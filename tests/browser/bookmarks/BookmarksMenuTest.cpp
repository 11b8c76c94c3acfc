// The Bookmarks menu as cBmrks fills it: the list's items with their levels, the favourites
// folder and the Netscape file in their submenus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QTimer>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/MenuFillProgress.h"
#include "browser/bookmarks/cBmrks.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/browser/bookmarks/LargeExports.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::platform::cMenu;
using tw::test::writeAll;

namespace {

// Settings that remember what was written.
class RememberingLibrary : public tw::test::FakeLibrary {
public:
    // Keyed by key and name joined with a bar; the root is not part of it, so the same key under
    // two roots shares one value.
    QHash<QString, QVariant> values;
    // A value not yet written reads as a string of one NUL character, which is neither empty nor
    // null.
    QVariant regRead(const QString& key, const QString& name, bool, qint32) override {
        return values.value(key + "|" + name, QString(QChar(0)));
    }
    bool regWrite(const QString& key, const QString& name, const QVariant& data, qint32 type,
                  bool doDefault, qint32 root) override {
        values.insert(key + "|" + name, data);
        return FakeLibrary::regWrite(key, name, data, type, doDefault, root);
    }
};

using tw::test::rec;

// Holds a menu with the fixed Bookmarks items, to which a cBmrks adds the rest. The menu, the
// library and the global list outlive the cBmrks objects made in a test, so one load can be
// checked against what earlier ones left.
class BookmarksMenu : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    RememberingLibrary library;
    cMenu menu;
    int bookmarks = 0, edit = 0, favourites = 0, netscape = 0;
    cBmrks::Settings settings;

    void SetUp() override {
        // addItem returns the item's number, which the items below it take as their parent, so the
        // top item is made first. The keys of the four items below are how shape() tells the fixed
        // items from added ones.
        bookmarks = menu.addItem("&Bookmarks", {}, 0, 0, -1, false, true, "22");
        menu.addItem("Add to Bookmarks", {}, 0, bookmarks, -1, false, true, "22Add to Bookmarks");
        edit = menu.addItem("Edit Bookmarks...", {}, 0, bookmarks, -1, false, true, "24");
        favourites =
            menu.addItem("Internet Explorer Favourites", {}, 0, bookmarks, -1, false, true, "2C");
        netscape =
            menu.addItem("Netscape Navigator Bookmarks", {}, 0, bookmarks, -1, false, true, "2A");
        settings.appPath = env.programFolder();
        settings.userKey = "\\TidewakeBrowser\\Users\\Anna";
        settings.favouritesFolder = env.root() + "/Favorites";
        // bookmarkList() is shared by the whole process, so records of an earlier test would show
        // up in this one's menu. clear() leaves the blank record at index 0, behind which tests
        // append theirs.
        bookmarkList().clear();
        bookmarkList().currentBookmarkFile.clear();
        bookmarkList().defaultBookmarkFile = env.programFolder() + "twbmk_Tidewake.hvn";
        DefaultDataFile::resetRetryCounter();
    }

    // A new object each time, on the same menu. step is what long fills call between their pieces;
    // without one they are given an empty function.
    cBmrks make(std::function<void()> step = {}) {
        cBmrks b(library, settings);
        b.init(nullptr, &menu, {}, std::move(step));
        return b;
    }

    // The items under `index` (the fixed ones left out), nested in brackets; a disabled item
    // ends in "!".
    std::string shape(int index, bool skipFixed = true) const {
        QStringList parts;
        for (int child : menu.children(index)) {
            const QString key = menu.key(child);
            // Keys are compared, not captions, so a bookmark that happens to be titled like a
            // fixed item stays in the result.
            if (skipFixed && index == bookmarks &&
                (key == "22Add to Bookmarks" || key == "24" || key == "2C" || key == "2A"))
                continue;
            QString part = menu.caption(child);
            if (!menu.enabled(child)) part += "!";
            if (menu.childCount(child) > 0)
                part += "[" + QString::fromStdString(shape(child)) + "]";
            parts << part;
        }
        return parts.join(' ').toStdString();
    }
};

}  // namespace

TEST_F(BookmarksMenu, ListLevelsBecomeSubmenus) {
    const QString sep = cMenu::separatorMarker;
    // A rise in level opens one submenu under the item before, however large the rise, and a fall
    // closes one for each level. In the jump case level 3 puts z straight into F, the fall to 2
    // leaves F, so w stands at the top, and the fall to 1 has nothing left to close.
    struct Case {
        const char* name;
        QList<BookmarkRecord> records;
        std::string shape;
    } cases[] = {
        {"empty", {}, "(Empty)!"},
        {"flat", {rec(1, "A", "http://a/"), rec(1, "B", "http://b/")}, "A B"},
        {"folder",
         {rec(1, "F", "<folder>"), rec(2, "x", "http://x/"), rec(2, "y", "http://y/"),
          rec(1, "C", "http://c/")},
         "F[x y] C"},
        {"nested back out two levels",
         {rec(1, "F", "<folder>"), rec(2, "G", "<folder>"), rec(3, "x", "http://x/"),
          rec(1, "C", "http://c/")},
         "F[G[x]] C"},
        {"deeper after a bookmark", {rec(1, "X", "http://x/"), rec(2, "Y", "http://y/")}, "X[Y]"},
        {"empty folder", {rec(1, "F", "<folder>"), rec(1, "C", "http://c/")}, "F C"},
        {"labelled separator",
         {rec(1, "A", "http://a/"), rec(1, "Work", "<separator>"), rec(1, "", "<separator>")},
         "A " + (sep + "Work").toStdString() + " " + sep.toStdString()},
        {"jump of two levels",
         {rec(1, "F", "<folder>"), rec(3, "z", "http://z/"), rec(2, "w", "http://w/"),
          rec(1, "C", "http://c/")},
         "F[z] w C"},
        {"Folder with a capital is a bookmark",
         {rec(1, "f", "<Folder>"), rec(2, "k", "http://k/")},
         "f[k]"},
        {"an ampersand is shown, not a shortcut", {rec(1, "Q&A", "http://q/")}, "Q&&A"},
        {"a tab is a blank, not the start of key text",
         {rec(1, "Evil\tCtrl+Q", "http://e/"), rec(1, "Label\tF9", "<separator>")},
         "Evil Ctrl+Q " + (sep + "Label F9").toStdString()},
    };
    for (const Case& c : cases) {
        bookmarkList().clear();
        bookmarkList().records += c.records;
        const qint32 count = make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
        // The count leaves out the blank record, so the empty case gives 0; unlike a failed load
        // it brings no message.
        EXPECT_EQ(count, c.records.size()) << c.name;
        EXPECT_EQ(shape(bookmarks), c.shape) << c.name;
        EXPECT_EQ(menu.enabled(edit), !c.records.isEmpty()) << c.name;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BookmarksMenu, RebuildingReplacesTheItemsAndKeepsTheFixedOnes) {
    bookmarkList().records += {rec(1, "F", "<folder>"), rec(2, "x", "http://x/")};
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
    // The second rebuild must take out the first one's F and x, or they would appear twice.
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
    EXPECT_EQ(shape(bookmarks), "F[x]");
    EXPECT_EQ(shape(bookmarks, false),
              "Add to Bookmarks Edit Bookmarks... Internet Explorer Favourites Netscape Navigator "
              "Bookmarks F[x]");
    const int x = menu.children(menu.children(bookmarks).back()).front();
    EXPECT_EQ(menu.key(x), "28");
    EXPECT_EQ(menu.helpText(x), "http://x/");
}

TEST_F(BookmarksMenu, AFailedLoadShowsEmptyAndTellsTheUser) {
    const QString bad = env.root() + "/bad.qdf3";
    writeAll(bad, "format=qdf4\r\n");
    bookmarkList().records += {rec(1, "old", "http://old/")};
    EXPECT_EQ(make().twLoadBookmarks(BookmarkLoadMode::LoadFile, bad), 0);
    EXPECT_EQ(shape(bookmarks), "(Empty)!");
    EXPECT_FALSE(menu.enabled(edit));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "An Error occurred while attempting to load the Tidewake\nBookmarks. They will not "
              "be loaded.");
    EXPECT_EQ(dialogs.messages()[0].title, "Tidewake III - Error");
    EXPECT_EQ(dialogs.messages()[0].style, tw::platform::vbInformation);

    // The default file comes back from the program's resources.
    EXPECT_EQ(make().twLoadBookmarks(BookmarkLoadMode::LoadDefault, {}), 2);
    EXPECT_TRUE(menu.enabled(edit));
}

TEST_F(BookmarksMenu, FavouritesMirrorTheFolder) {
    const QString root = settings.favouritesFolder;
    // A B beside A/B shows that a blank in a folder name is not taken for nesting;
    // Weekly.url.backup has .url in the middle and must stay out.
    for (const char* d : {"A/B", "A B", "Empty"}) QDir().mkpath(root + "/" + d);
    const QByteArray url = "[InternetShortcut]\r\nURL=http://x/\r\n";
    writeAll(root + "/News.url", url);
    writeAll(root + "/Weekly.url.backup", url);
    writeAll(root + "/A/B/deep.url", url);
    writeAll(root + "/A B/spaced.url", url);
    make().ieLoadBookmarks();
    // Folders come before favourites, and an empty folder gets a disabled (Empty) item, unlike an
    // empty folder in the bookmark list.
    EXPECT_EQ(shape(favourites), "A[B[deep]] A B[spaced] Empty[(Empty)!] News");
    const QVector<int> items = menu.children(favourites);
    // A favourite's help text is the path of its file, not the address inside, and a folder has no
    // key.
    EXPECT_EQ(menu.key(items.back()), "2C");
    EXPECT_EQ(menu.helpText(items.back()), root + "/News.url");
    EXPECT_EQ(menu.key(items.front()), "");
}

TEST_F(BookmarksMenu, NoFavouritesFolderShowsEmpty) {
    make().ieLoadBookmarks();
    EXPECT_EQ(shape(favourites), "(Empty)!");
}

TEST_F(BookmarksMenu, NetscapeFileWithItsNoticeShownOnce) {
    const QString file = env.root() + "/bookmarks.html";
    writeAll(file,
             "<DL><p>\n<DT><H3>Work</H3>\n<DL><p>\n<DT><A HREF=\"http://w/\">W</A>\n</DL><p>\n"
             "<HR>\n<DT><A HREF=\"http://t/\">T</A>\n</DL><p>\n");
    settings.useNetscapeBmks = true;
    settings.netscapeBmkPath = file;

    // The result counts lines of the file, not menu items: the eight lines here give a folder, a
    // bookmark in it, a separator and a second bookmark.
    EXPECT_EQ(make().nnLoadBookmarks(), 8);
    EXPECT_EQ(shape(netscape), "Work[W] " + cMenu::separatorMarker.toStdString() + " T");
    const int t = menu.children(netscape).back();
    EXPECT_EQ(menu.key(t), "2A");
    EXPECT_EQ(menu.helpText(t), "http://t/");
    EXPECT_EQ(menu.key(menu.children(netscape).at(1)), "2As");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.messages()[0].text.startsWith("In order for this program to be able to "
                                              "read\nyour Netscape bookmarks file"));
    EXPECT_EQ(dialogs.messages()[0].title, "Tidewake III");
    // The stored 1 is what keeps the notice away next time; the second load below runs in a new
    // cBmrks and finds it through the library.
    EXPECT_EQ(library.values.value(settings.userKey + "|Netscape Bmk Err").toInt(), 1);
    EXPECT_EQ(QDir(env.programFolder()).entryList({"twt_bmk*.htm"}).size(), 1);

    make().nnLoadBookmarks();
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(BookmarksMenu, NetscapeSwitchedOffOrMissing) {
    // Between the loads of this test the old (Empty) item is removed by hand, so the one found
    // afterwards must come from the load being checked.
    make().nnLoadBookmarks();
    EXPECT_EQ(shape(netscape), "(Empty)!");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // No file named anywhere: no Netscape bookmarks, and nothing to tell.
    for (int child : menu.children(netscape)) menu.removeItem(child);
    settings.useNetscapeBmks = true;
    settings.netscapeBmkPath.clear();
    EXPECT_EQ(make().nnLoadBookmarks(), 0);
    EXPECT_EQ(shape(netscape), "(Empty)!");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The navigator's own setting names a file that is not there.
    for (int child : menu.children(netscape)) menu.removeItem(child);
    // With no path in the settings the navigator's own value is looked up, stored here in the
    // joined form that regRead builds.
    library.values.insert("Software\\Netscape\\Netscape Navigator\\Bookmark List|File Location",
                          env.root() + "/gone.html");
    EXPECT_EQ(make().nnLoadBookmarks(), 0);
    EXPECT_EQ(shape(netscape), "(Empty)!");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        "An Error occurred while attempting to load the Netscape\nNavigator Bookmarks."));

    // A file without one entry is empty too, without a message.
    for (int child : menu.children(netscape)) menu.removeItem(child);
    // The navigator's value is still set, so this also shows that a path in the settings goes
    // first. The result 3 is again the line count.
    settings.netscapeBmkPath = env.root() + "/blank.html";
    writeAll(settings.netscapeBmkPath, "<TITLE>x</TITLE>\r\n<DL><p>\r\n</DL>\r\n");
    EXPECT_EQ(make().nnLoadBookmarks(), 3);
    EXPECT_EQ(shape(netscape), "(Empty)!");
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(BookmarksMenu, LongFillsLetTheWindowAnswerBetweenPieces) {
    // The favourites: after each folder is listed for its folders, and again for its
    // favourites.
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(settings.favouritesFolder + "/F" + QString::number(i));
    int steps = 0;
    make([&] { ++steps; }).ieLoadBookmarks();
    EXPECT_EQ(steps, 31 + 30);
    // A large Netscape file: while it is read and parsed, before any item is added.
    settings.useNetscapeBmks = true;
    settings.netscapeBmkPath = env.root() + "/large.html";
    writeAll(settings.netscapeBmkPath, tw::test::netscapeExport(40000));
    steps = 0;
    // Starts at -1 so that the 0 expected below also proves the callback ran; the maximum keeps an
    // item seen at some step from being missed.
    int itemsAtSteps = -1;
    make([&] {
        ++steps;
        itemsAtSteps = std::max<int>(itemsAtSteps, menu.childCount(netscape));
    }).nnLoadBookmarks();
    EXPECT_GT(steps, 10);
    EXPECT_EQ(itemsAtSteps, 0);
    EXPECT_EQ(menu.childCount(netscape), 400);
}

TEST_F(BookmarksMenu, AFillShowsItselfInTheWindowUntilItEnds) {
    QString status = "Done";
    MenuFillProgress progress({[&] { return status; }, [&](const QString& t) { status = t; }});
    // delay() hands out a reference to a value shared by the process. At 0 the first step shows
    // the progress at once, and the old value goes back at the end.
    const int delay = MenuFillProgress::delay();
    MenuFillProgress::delay() = 0;
    bool timerRan = false;
    {
        const MenuFillProgress::Run run(progress);
        EXPECT_TRUE(progress.active());
        // A timer of 0 ms fires when events are next handled, so the flag shows that step()
        // handles them itself.
        QTimer::singleShot(0, [&] { timerRan = true; });
        progress.step();
        EXPECT_TRUE(timerRan) << "the window's own events are handled between pieces";
        EXPECT_EQ(status, "Reading bookmarks...");
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Override cursors are stacked, so if a second step put up another one, a single restore
        // at the end would leave it standing.
        progress.step();
    }
    EXPECT_FALSE(progress.active());
    EXPECT_EQ(status, "Done");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A text the window put there meanwhile stays.
    {
        const MenuFillProgress::Run run(progress);
        progress.step();
        // When the run ends, the earlier text returns just if the run's own text is still shown;
        // here the window has replaced it.
        status = "Page loaded";
    }
    EXPECT_EQ(status, "Page loaded");
    MenuFillProgress::delay() = delay;
}

TEST_F(BookmarksMenu, FoldersAreDrawnWhenTheyOpen) {
    bookmarkList().records += {rec(1, "F", "<folder>"), rec(2, "G", "<folder>"),
                               rec(3, "x", "http://x/"), rec(2, "y", "http://y/")};
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
    QMenu top;
    menu.fillMenu(&top, bookmarks);
    QMenu* f = top.actions().back()->menu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->actions().size(), 1);  // a stand-in until it opens
    EXPECT_FALSE(f->actions().front()->isEnabled());

    emit f->aboutToShow();
    ASSERT_EQ(f->actions().size(), 2);
    EXPECT_EQ(f->actions().at(1)->text(), "y");
    EXPECT_EQ(f->actions().at(1)->statusTip(), "http://y/");
    QMenu* g = f->actions().at(0)->menu();
    ASSERT_NE(g, nullptr);
    emit g->aboutToShow();
    EXPECT_EQ(g->actions().front()->text(), "x");

    // Opening it again draws it afresh, without keeping the old submenus.
    emit f->aboutToShow();
    // Deferred deletions wait for the event loop, which does not run here, so they are carried out
    // by hand before counting. Of the items in F, G alone is a submenu, hence 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(BookmarksMenu, RebuildsGiveTheOldItemNumbersToTheNewItems) {
    bookmarkList().records +=
        {rec(1, "F", "<folder>"), rec(2, "x", "http://x/"), rec(1, "y", "http://y/")};
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
    // Three items are replaced by three, and that list is rebuilt three times; an equal count
    // shows that freed numbers are used again.
    const int size = menu.count();
    QMenu drawn;
    menu.fillMenu(&drawn, bookmarks);
    QAction* y = drawn.actions().back();
    ASSERT_EQ(y->text(), "y");

    bookmarkList().records = {BookmarkRecord{}, rec(1, "z", "http://z/"), rec(1, "w", "http://w/"),
                              rec(1, "v", "http://v/")};
    for (int i = 0; i < 3; ++i) make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
    EXPECT_EQ(menu.count(), size);
    EXPECT_EQ(shape(bookmarks), "z w v");

    // The menu drawn before the rebuild still shows "y": it opens nothing that took its place.
    QList<int> clicked, highlighted;
    QObject::connect(&menu, &cMenu::Click, [&](int i) { clicked << i; });
    QObject::connect(&menu, &cMenu::ItemHighlight, [&](int i) { highlighted << i; });
    // The action was drawn for an item number that can now belong to z, w or v; passing it on
    // would open the wrong bookmark.
    y->hover();
    y->trigger();
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(highlighted.isEmpty());
}

namespace {
// Every bookmark a user can reach from `menu`, opening each submenu on the way, in order.
QStringList reachable(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            // The submenu has no real items until it opens, so the signal comes before the
            // descent. Descending at its place keeps the list order.
            emit sub->aboutToShow();
            texts += reachable(sub);
        } else if (!action->text().isEmpty()) {
            texts << action->text();
        }
    }
    return texts;
}
}  // namespace

TEST_F(BookmarksMenu, ALargeFolderShowsItsFirstEntriesAndTheRestInGroups) {
    // The first 200 bookmarks are shown themselves and the rest in groups of 200: 1000 gives 200 +
    // 800 / 200 = 204 entries. For 40201 the 40001 left over would need 201 groups, so a group
    // grows to 200 * 200 and two suffice, the last holding number 40201 alone.
    struct Case {
        int bookmarks;
        int entries;  // what opening the folder shows
        QString lastEntry;
    };
    // A folder of many thousands opens as fast as a small one, and every bookmark in it stays
    // reachable in its order.
    const Case cases[] = {
        {200, 200, "b199"},
        {201, 201, "201 \u2013 201"},
        {1000, 204, "801 \u2013 1000"},
        {200 + 200 * 200 + 1, 202, "40201 \u2013 40201"},
    };
    for (const Case& c : cases) {
        bookmarkList().records = {BookmarkRecord{}, rec(1, "Everything", "<folder>")};
        // Titles count from 0 and group captions from 1, so b199 is the 200th.
        for (int i = 0; i < c.bookmarks; ++i)
            bookmarkList().records += rec(2, QString("b%1").arg(i), "http://b/");
        make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, {});
        QMenu top;
        // bookmarks is the fixture's menu item here, not the count in the case.
        menu.fillMenu(&top, bookmarks);
        QMenu* folder = top.actions().back()->menu();
        ASSERT_NE(folder, nullptr);
        emit folder->aboutToShow();
        EXPECT_EQ(folder->actions().size(), c.entries) << c.bookmarks;
        EXPECT_EQ(folder->actions().back()->text(), c.lastEntry) << c.bookmarks;

        const QStringList all = reachable(folder);
        ASSERT_EQ(all.size(), c.bookmarks);
        for (int i = 0; i < c.bookmarks; ++i) ASSERT_EQ(all[i], QString("b%1").arg(i));
    }
}
