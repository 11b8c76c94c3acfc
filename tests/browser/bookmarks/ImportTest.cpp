// Bookmarks taken from other browsers' profiles: a Chromium "Bookmarks" file and a Firefox
// places.sqlite, the latter while the browser holds it open.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "browser/bookmarks/BookmarkImport.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/WorkProgress.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::writeAll;

namespace {

// "level title url" per record.
std::string shape(const QList<BookmarkRecord>& records) {
    // An empty title leaves two spaces in a row, so a separator at level 3 reads "3  <separator>".
    // A line break inside a title is kept, which lets one record span two lines of the result.
    QStringList out;
    for (const BookmarkRecord& r : records)
        out << QString::number(r.lev) + " " + r.ttl + " " + r.url;
    return out.join('\n').toStdString();
}

// Runs a whole string of statements separated by semicolons. With no callback, rows a SELECT
// yields are dropped. The function returns void because ASSERT_EQ needs that, and a failed
// assertion leaves this helper but not the test that called it.
void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

}  // namespace

// Levels start at 1 with a folder named after the source; the profile's roots sit at 2 and their
// entries from 3 on.
TEST(ImportTest, ChromiumProfileKeepsTitlesAddressesAndOrder) {
    // The list goes in with one blank record to show that the reader appends to what is there. The
    // comparison below skips it with mid(1).
    QList<BookmarkRecord> records{BookmarkRecord{}};
    // The fixture folder macro is joined to the file name as adjacent string literals, so it has
    // to expand to a literal and not to a variable.
    ASSERT_TRUE(BookmarkImport::readChromium(TW_BOOKMARK_FIXTURES "/chromium-Bookmarks.json",
                                             "Chromium", records));
    // The double space in "Tide  tables", the line break in "Two\nlines" and the unescaped
    // non-ASCII address must come through unchanged, and folders without entries must still
    // appear.
    EXPECT_EQ(shape(records.mid(1)),
              QStringList({"1 Chromium <folder>", "2 Bookmarks bar <folder>",
                           "3 Tide  tables & times https://tides.example/?port=Brest&days=7#now",
                           "3 Charts <folder>",
                           QString::fromUtf8("4 日本語のページ https://例え.example/パス"),
                           "4 Empty <folder>", "2 Other bookmarks <folder>",
                           "3 Two\nlines http://two.example/", "2 Mobile bookmarks <folder>"})
                  .join('\n')
                  .toStdString());
}

// Unusable input has to give false and leave the caller's list as it was.
TEST(ImportTest, ChromiumRejectsWhatIsNotAProfileFile) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/Bookmarks";
    // In turn: no JSON, roots of the wrong type, an array where an object belongs, and a file cut
    // off inside the bar's children. The last one starts out well-formed, so it would catch a
    // reader that reports success on a partial file.
    for (const QByteArray& bytes :
         {QByteArray("not json"), QByteArray("{\"roots\": 5}"), QByteArray("[1,2]"),
          QByteArray("{\"roots\": {\"bookmark_bar\": {\"type\": \"folder\", \"children\": [")}) {
        writeAll(path, bytes);
        // A fresh list with one placeholder per input, so that a size of 1 afterwards means
        // nothing was added or removed.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        EXPECT_FALSE(BookmarkImport::readChromium(path, "C", records)) << bytes.constData();
        EXPECT_EQ(records.size(), 1);
    }
    QList<BookmarkRecord> records;
    EXPECT_FALSE(BookmarkImport::readChromium(env.root() + "/missing", "C", records));
}

// Checks that too deep a nesting is flattened instead of failing the import or losing the
// bookmark.
TEST(ImportTest, ChromiumNestingDeeperThanAFileHoldsStaysInTheDeepestFolder) {
    tw::test::TestEnvironment env;
    QByteArray json = "{\"roots\":{\"bookmark_bar\":";
    // The first of the 40 folders is the bar itself, at level 2, so the fortieth would be at 41
    // and the bookmark inside it at 42 if nothing limited the level.
    for (int i = 0; i < 40; ++i) json += "{\"type\":\"folder\",\"name\":\"f\",\"children\":[";
    json += "{\"type\":\"url\",\"name\":\"deep\",\"url\":\"http://deep/\"}";
    // Closes the children array and the object of the 40 folders; the two braces after the loop
    // close "roots" and the outer object. The counts of both loops must stay equal or the file is
    // no longer valid JSON.
    for (int i = 0; i < 40; ++i) json += "]}";
    json += "}}";
    writeAll(env.root() + "/Bookmarks", json);
    QList<BookmarkRecord> records;
    ASSERT_TRUE(BookmarkImport::readChromium(env.root() + "/Bookmarks", "C", records));
    EXPECT_EQ(records.last().ttl, "deep");
    EXPECT_EQ(records.last().lev, kMaxBookmarkLevel);
    // A record may be at most one level below its predecessor, since otherwise a folder in between
    // would be missing. Going back up may skip levels. The loop starts at 1 because the first
    // record has no predecessor.
    for (int i = 1; i < records.size(); ++i) EXPECT_LE(records[i].lev, records[i - 1].lev + 1);
}

// The connection named firefox plays the running browser: it stays open, with a transaction under
// way, for the whole import.
TEST(ImportTest, FirefoxProfileReadWhileTheBrowserHoldsIt) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/places.sqlite";
    sqlite3* firefox = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &firefox), SQLITE_OK);
    // Both modes are set before the tables are written, so the writes below go through the log and
    // the connection keeps its file locks between transactions.
    exec(firefox, "PRAGMA journal_mode=WAL; PRAGMA locking_mode=EXCLUSIVE;");
    // Rows 10 and 11 are stored against their positions, so the toolbar must list the separator
    // first. Row 12 points to a "place:" query and is left out. Place 4 is bookmarked by row 14
    // and again by row 16 under a tag; just the first may appear. Row 14 has no title of its own
    // and must not borrow the "x" of moz_places.
    exec(firefox,
         "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
         "CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, "
         "parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);"
         "INSERT INTO moz_places VALUES(1,'https://harbour.example/a?b=1&c=2','x'),"
         "(2,'place:sort=14&type=6','x'),(3,'http://late.example/','x'),"
         "(4,'http://tagged.example/','x');"
         "INSERT INTO moz_bookmarks VALUES"
         "(1,2,NULL,0,0,'','root________'),"
         "(2,2,NULL,1,0,'menu','menu________'),"
         "(3,2,NULL,1,1,'toolbar','toolbar_____'),"
         "(4,2,NULL,1,2,'tags','tags________'),"
         "(5,2,NULL,1,3,'unfiled','unfiled_____'),"
         "(10,1,1,3,1,'Harbour <b>&amp; charts','g10'),"
         "(11,3,NULL,3,0,NULL,'g11'),"
         "(12,1,2,2,0,'Recent Tags','g12'),"
         "(13,2,NULL,2,1,'Sailing',"
         "'g13'),"
         "(14,1,4,13,0,NULL,'g14'),"
         "(15,2,NULL,4,0,'atag','g15'),"
         "(16,1,4,15,0,'tagged','g16');");
    // Written after the database was set up: only in the write-ahead log, and the browser
    // keeps its exclusive lock.
    exec(firefox, "INSERT INTO moz_bookmarks VALUES(17,1,3,5,0,'Late one','g17');");
    // Leaves the transaction open on purpose, so the import below has to cope with it.
    exec(firefox, "BEGIN EXCLUSIVE; SELECT count(*) FROM moz_bookmarks;");

    QList<BookmarkRecord> records;
    ASSERT_TRUE(BookmarkImport::readFirefox(path, "Firefox", records));
    // The tags root and what is below it are absent, and the other roots carry display names
    // instead of the stored "menu", "toolbar" and "unfiled". The "&amp;" in the Harbour title is
    // plain text here and must not be decoded. "Late one" shows that rows still in the log are
    // read.
    EXPECT_EQ(
        shape(records),
        QStringList({"1 Firefox <folder>", "2 Bookmarks Menu <folder>", "3 Sailing <folder>",
                     "4  http://tagged.example/", "2 Bookmarks Toolbar <folder>", "3  <separator>",
                     "3 Harbour <b>&amp; charts "
                     "https://harbour.example/a?b=1&c=2",
                     "2 Other Bookmarks <folder>", "3 Late one http://late.example/"})
            .join('\n')
            .toStdString());
    // Has to follow the import, since committing earlier would take away the condition under test.
    exec(firefox, "COMMIT;");
    sqlite3_close(firefox);
}

// Three failures in a row share one list: no file, a file that merely begins like a database, and
// a real database without the bookmark tables. The list must still be empty at the end.
TEST(ImportTest, FirefoxRejectsWhatIsNotAPlacesDatabase) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/places.sqlite";
    QList<BookmarkRecord> records;
    EXPECT_FALSE(BookmarkImport::readFirefox(path, "F", records));
    writeAll(path, "SQLite format 3\0garbage garbage garbage");
    EXPECT_FALSE(BookmarkImport::readFirefox(path, "F", records));
    sqlite3* db = nullptr;
    // The junk file must go before SQLite opens the same path; otherwise CREATE TABLE would run
    // against it and fail instead of making a new database.
    QFile::remove(path);
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    exec(db, "CREATE TABLE other(x);");
    sqlite3_close(db);
    EXPECT_FALSE(BookmarkImport::readFirefox(path, "F", records));
    EXPECT_TRUE(records.isEmpty());
}

// ---- the inputs the peers' importers are compared on (bench/peer_import.py) -------------------

namespace {

// "level title | url | comment" per record, the source's folder left out.
QStringList kept(const QList<BookmarkRecord>& records) {
    // Empty fields keep their bars, so a separator at level 2 reads "2  | <separator> | ".
    // Expected lines must therefore end in " | " even where there is no comment. The first record
    // is dropped whatever it holds.
    QStringList out;
    for (const BookmarkRecord& r : records.mid(1))
        out << QString::number(r.lev) + " " + r.ttl + " | " + r.url + " | " + r.com;
    return out;
}

// The title comes to 3015 characters and the address below to 10027. Both have a recognisable end,
// so a value cut short by a length limit shows up as a mismatch.
const QString kLongTitle = "Long title " + QString(3000, 'x') + " end";
const QString kLongUrl = "https://long.example/" + QString(10000, 'p') + "?q=end";
// Markup characters and both kinds of quotes, which must come back as typed: neither left escaped,
// nor taken for tags.
const QString kZeta = QString::fromUtf8("Zeta: fish & chips <b> \"q\" 'a'");
const QString kNonAscii = QString::fromUtf8("Ærø – ölçü 日本 ☺");

// What every source holds alike, from its first entry on, at `lev`.
QStringList common(int lev, const QString& zetaComment) {
    // The level prefix already ends in a space, so an untitled entry is written as the prefix
    // followed directly by " | ".
    const QString l = QString::number(lev) + " ";
    const auto deeper = [lev](int by) { return QString::number(lev + by) + " "; };
    // For lev 2 the nested folders are at 2, 3 and 4 and "Deep" at 5, after which the list drops
    // straight back to 2. The two "Same" entries differ in address alone and must not be merged.
    // The separator stands at index 2, which the Chromium test relies on when it removes it.
    return {l + kZeta + " | https://zeta.example/?x=1&y=2 | " + zetaComment,
            l + kNonAscii + " | https://alpha.example/%C3%A6 | ",
            l + " | <separator> | ",
            l + "Empty | <folder> | ",
            l + "Level 2 | <folder> | ",
            deeper(1) + "Level 3 | <folder> | ",
            deeper(2) + "Level 4 | <folder> | ",
            deeper(3) + "Deep | https://deep.example/ | ",
            l + "Bookmarklet | javascript:alert(\"hi\") | ",
            l + "Data page | data:text/html,<h1>x</h1> | ",
            l + "Same | https://dup.example/1 | ",
            l + "Same | https://dup.example/2 | ",
            l + kLongTitle + " | " + kLongUrl + " | ",
            l + " | https://untitled.example/ | "};
}

}  // namespace

// An export has no root folder around its first entries, so they come directly below the source's
// folder, at level 2.
TEST(ImportTest, NetscapeExportKeepsEverythingTheRecordsCanHold) {
    QList<BookmarkRecord> records;
    ASSERT_TRUE(
        BookmarkImport::readNetscape(TW_BOOKMARK_FIXTURES "/peers-export.html", "Export", records));
    EXPECT_EQ(records.first().ttl, "Export");
    // The description (DD) of a bookmark becomes its comment.
    QStringList expected = common(2, "Where to eat & when");
    // Folders named like a browser's own roots are treated as ordinary ones here, and the bookmark
    // after them must return to level 2 instead of staying in the last folder.
    expected << "2 Bookmarks bar | <folder> | "
             << "3 In a folder named like the bar | https://bar.example/ | "
             << "2 Mobile bookmarks | <folder> | "
             << "3 Phone | https://phone.example/ | "
             << "2 Bookmarks Toolbar | <folder> | "
             << "3 On the toolbar | https://toolbar.example/ | "
             << "2 Last after the folders | https://last.example/ | ";
    EXPECT_EQ(kept(records).join('\n').toStdString(), expected.join('\n').toStdString());
    // ADD_DATE, in seconds, of a bookmark and of a folder; none where the export has none.
    EXPECT_EQ(records[1].dat, "2023-11-14T22:13:21Z");
    // Record 0 is the source's folder, so 1 is the Zeta bookmark and 4 the folder "Empty", after
    // the second bookmark and the separator. The time expected here is 1700000004 seconds from
    // 1970.
    EXPECT_EQ(records[4].dat, "2023-11-14T22:13:24Z");
    // A missing date stays an empty string; it does not become 1970 or the time of the import.
    EXPECT_EQ(records.last().dat, "");
}

TEST(ImportTest, ChromiumProfileKeepsEverythingTheRecordsCanHold) {
    QList<BookmarkRecord> records;
    ASSERT_TRUE(BookmarkImport::readChromium(TW_BOOKMARK_FIXTURES "/peers-Bookmarks.json",
                                             "Chromium", records));
    // The bar is a folder of its own in a profile, which puts the common entries at level 3, one
    // deeper than in the export.
    QStringList expected{"2 Bookmarks bar | <folder> | "};
    expected << common(3, QString());
    // Index 3 because the bar's line comes before the common list, where the separator is at index
    // 2.
    expected.removeAt(3);  // the profile file has no separators
    // The "Other bookmarks" at level 3 is a folder inside the bar, the one at level 2 the real
    // root. They must stay apart despite the equal names.
    expected << "3 Other bookmarks | <folder> | "
             << "4 In a folder named like a root | https://other-named.example/ | "
             << "2 Other bookmarks | <folder> | "
             << "3 Two\nlines | http://two.example/ | "
             << "2 Mobile bookmarks | <folder> | "
             << "3 Phone | https://phone.example/ | ";
    // The date checked next belongs to the bar folder, record 1. It lies 13340000000 seconds after
    // the start of 1601, which is 1695526400 after 1970; taking one epoch for the other would
    // shift it by 369 years.
    EXPECT_EQ(kept(records).join('\n').toStdString(), expected.join('\n').toStdString());
    // date_added counts microseconds from 1601.
    EXPECT_EQ(records[1].dat, "2023-09-24T03:33:20Z");
}

TEST(ImportTest, FirefoxProfileKeepsEverythingTheRecordsCanHold) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/places.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The script's bytes live in a temporary that lasts until the call returns, so the pointer
    // passed to exec stays valid while the statements run.
    exec(db, tw::test::readAll(TW_BOOKMARK_FIXTURES "/peers-places.sql").constData());
    // Closed before the import, unlike in the test with the running browser, so this one is about
    // content and not about locks.
    sqlite3_close(db);

    QList<BookmarkRecord> records;
    ASSERT_TRUE(BookmarkImport::readFirefox(path, "Firefox", records));
    // In the user's order (not the order of creation); a tagged bookmark once, as it is
    // bookmarked, not again under its tag.
    // The roots under the names Firefox shows them by, not the names it stores.
    QStringList expected{"2 Bookmarks Menu | <folder> | "};
    // Nothing is removed from the common list, as Firefox stores separators. The toolbar name
    // occurs twice: at level 3 as a folder in the menu, at level 2 as the root. "Other Bookmarks"
    // is listed although it is empty.
    expected << common(3, QString()) << "3 Tagged | https://tagged.example/ | "
             << "3 Bookmarks Toolbar | <folder> | "
             << "2 Bookmarks Toolbar | <folder> | "
             << "3 On the toolbar | https://toolbar.example/ | "
             << "2 Other Bookmarks | <folder> | "
             << "2 Mobile Bookmarks | <folder> | "
             << "3 Phone | https://phone.example/ | ";
    // The date checked next is that of the menu root, 1700000000 seconds after 1970.
    EXPECT_EQ(kept(records).join('\n').toStdString(), expected.join('\n').toStdString());
    // dateAdded counts microseconds from 1970.
    EXPECT_EQ(records[1].dat, "2023-11-14T22:13:20Z");
}

// ---- files the browsers made themselves (fixtures/README.md) ---------------------------------

TEST(ImportTest, RealProfilesAndExportsKeepWhatTheBrowserHolds) {
    tw::test::TestEnvironment env;
    const QString places = env.root() + "/places.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(places.toUtf8().constData(), &db), SQLITE_OK);
    exec(db, tw::test::readAll(TW_BOOKMARK_FIXTURES "/firefox-esr-places.sql").constData());
    sqlite3_close(db);

    // Script and data addresses full of angle brackets, quotes and ampersands, to show that the
    // HTML readers unescape them exactly once and the others not at all.
    const QString bookmarklet = " | javascript:(function(){if(1<2&&3>2)alert('a<b>c')})() | ";
    const QString dataPage = " | data:text/html,<h1>Hi & bye</h1> | ";
    const QString accents =
        QString::fromUtf8("Café – crème 日本語 ☺ | https://xn--caf-dma.example/ | ");
    // What Firefox holds, from the menu's first entry on, at `lev`.
    const auto firefox = [&](int lev) {
        // Shifts a level relative to lev, so one list serves both the database, where the menu is
        // a folder and its entries start at 3, and the export, where they start at 2.
        const auto l = [lev](int by) { return QString::number(lev + by) + " "; };
        return QStringList{l(0) + "Harbour & Sea | <folder> | ",
                           l(1) + "Tides <Brest> | https://tides.example/?port=Brest&days=7 | ",
                           l(1) + " | <separator> | ",
                           l(1) + "After the rule | https://after.example/ | ",
                           l(1) + " | <separator> | ",
                           l(1) + "Folder after a rule | <folder> | ",
                           l(2) + "Deeper | <folder> | ",
                           l(3) + "Deep one | https://deep.example/a | ",
                           l(2) + "Child of the folder | https://child.example/ | ",
                           l(0) + "Bookmarklet <b>" + bookmarklet,
                           l(0) + "Data page" + dataPage,
                           l(0) + "Two\nlines | https://two.example/ | ",
                           l(0) + accents,
                           l(0) + " | <separator> | ",
                           l(0) + "Empty | <folder> | ",
                           l(0) + "Last | https://last.example/ | "};
    };
    QStringList fromPlaces{"2 Bookmarks Menu | <folder> | "};
    fromPlaces << firefox(3) << "2 Bookmarks Toolbar | <folder> | "
               << "2 Other Bookmarks | <folder> | "
               << "2 Mobile Bookmarks | <folder> | ";
    // Levels are fixed here because the profile and the export both have the bar as a folder at
    // level 2. The title "Two lines" has a space where Firefox's list has a line break.
    QStringList chromium{"3 Harbour & Sea | <folder> | ",
                         "4 Tides <Brest> | https://tides.example/?port=Brest&days=7 | ",
                         "4 Deeper | <folder> | ",
                         "5 Deep one | https://deep.example/a | ",
                         "4 After the folder | https://after.example/ | ",
                         "3 Bookmarklet <b>" + bookmarklet,
                         "3 Data page" + dataPage,
                         "3 Two lines | https://two.example/ | ",
                         "3 " + accents,
                         "3 Say \"hi\" & 'bye' | https://quotes.example/?q=%22x%22 | ",
                         "3 Empty | <folder> | "};
    QStringList fromJson{"2 Bookmarks bar | <folder> | "};
    fromJson << chromium << "2 Other bookmarks | <folder> | "
             << "3 In other bookmarks | https://other.example/ | "
             << "2 Mobile bookmarks | <folder> | ";
    // The export has no folder for the other bookmarks: the same entry moves up to level 2, and no
    // mobile folder appears.
    QStringList fromChromiumExport{"2 Bookmarks bar | <folder> | "};
    fromChromiumExport << chromium << "2 In other bookmarks | https://other.example/ | ";

    struct Case {
        const char* what;
        // One pointer type for the three readers, so their signatures must stay alike. Default
        // arguments do not carry over to a pointer, which is why the call below passes both null
        // pointers itself.
        bool (*read)(const QString&, const QString&, QList<BookmarkRecord>&, WorkProgress*,
                     BookmarkImport::Failure*);
        QString path;
        QStringList expected;
    } cases[] = {
        {"places", &BookmarkImport::readFirefox, places, fromPlaces},
        {"Firefox export", &BookmarkImport::readNetscape,
         TW_BOOKMARK_FIXTURES "/firefox-esr-bookmarks.html", firefox(2)},
        {"Bookmarks", &BookmarkImport::readChromium,
         TW_BOOKMARK_FIXTURES "/chromium-real-Bookmarks.json", fromJson},
        {"Chromium export", &BookmarkImport::readNetscape,
         TW_BOOKMARK_FIXTURES "/chromium-real-export.html", fromChromiumExport},
    };
    for (const Case& c : cases) {
        QList<BookmarkRecord> records;
        // A failed read ends the test here, while a mismatch further down is recorded and the next
        // source is still tried.
        ASSERT_TRUE(c.read(c.path, "Source", records, nullptr, nullptr)) << c.what;
        EXPECT_EQ(kept(records).join('\n').toStdString(), c.expected.join('\n').toStdString())
            << c.what;
        // The source's folder is left out of the date check because it comes from the name passed
        // in, not from the file.
        for (const BookmarkRecord& r : records.mid(1)) {
            // Separators may lack a date; folders and bookmarks from these four sources must have
            // one.
            if (r.kind != Separator) {
                EXPECT_FALSE(r.dat.isEmpty()) << c.what << " " << r.ttl.toStdString();
            }
        }
    }
}
