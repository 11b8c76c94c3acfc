// The bookmark editor's rules without its window: its search and its changes to the list.
#include <gtest/gtest.h>

#include "browser/bookmarks/BookmarkEditModel.h"
#include "browser/bookmarks/BookmarkFind.h"
#include "browser/bookmarks/BookmarkList.h"
#include "tests/support/BookmarkRecords.h"

using namespace tw::browser;

namespace {

using tw::test::rec;

// "title:level" for records 1..n.
std::string shape(const QList<BookmarkRecord>& records) {
    QStringList out;
    // The walk starts at 1 because record 0 is the empty one each list here begins with. A folder
    // F holding a gives "F:1 a:2", so one string checks both order and nesting.
    for (qsizetype i = 1; i < records.size(); ++i)
        out << records.at(i).ttl + ":" + QString::number(records.at(i).lev);
    return out.join(' ').toStdString();
}

}  // namespace

// A whole word must have the end of the text or a character other than a-z, A-Z or a digit on
// either side. Only the first hit is judged: in "newsletter and news" that hit lies inside
// "newsletter", so the separate word after it does not count.
TEST(BookmarkFindTest, WholeWordAndLetterCase) {
    struct Case {
        const char *node, *text;
        bool matchCase, wholeWord, match;
    } cases[] = {
        {"My news", "news", false, true, true},
        {"newsletter", "news", false, true, false},
        {"newsletter and news", "news", false, true, false},  // only the first occurrence
        {"Anna's Bookmarks", "bookmarks", false, false, true},
        {"Anna's Bookmarks", "bookmarks", true, false, false},
        {"News2day", "news", false, true, false},
        {"x_news_", "news", false, true, true},  // "_" is no letter
        {"Znews", "news", true, true, false},    // capitals are letters too
        {"news  ", "news", false, true, true},
        {"café news", "caf", false, true, true},  // é is no letter a-z
    };
    for (const Case& c : cases) {
        FindOptions o;
        o.matchCase = c.matchCase;
        o.wholeWord = c.wholeWord;
        EXPECT_EQ(BookmarkFind::matches(c.node, c.text, o), c.match) << c.node << " / " << c.text;
    }
}

// Positions count from 1, and a match of 0 means there is nowhere to go. The finder remembers its
// cycle, so equal calls can differ: "harbour" from 2 first gives 0, because the next hit, 4, is
// where the cycle began, and the repeated call then starts afresh and gives 4.
TEST(BookmarkFindTest, CyclesWrapsAndEnds) {
    // Positions 1..5: the root first.
    const QStringList nodes{"Anna's Bookmarks", "Harbour", "Tides", "harbour maps", "Ferries"};
    const QString searched = BookmarkFind::searchedMessage();
    const QString notFound = "The search string was not found.";
    // The hint is expected when a Down search finds nothing; an All search that finds nothing gets
    // the bare message, as it has no wider search to suggest.
    const QString notFoundDirected = notFound + "\nYou can try searching in All\ndirections.";
    struct Step {
        // The search looks beyond this position first and comes to it last, which is how "tides"
        // from 3 can still find 3.
        int current;
        QString text;
        FindDirection direction;
        int match;
        QString message;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    } cases[] = {
        {"all wraps round to the start",
         {{3, "harbour", FindDirection::All, 4, {}},
          {4, "harbour", FindDirection::All, 2, {}},
          {2, "harbour", FindDirection::All, 0, searched},
          {2, "harbour", FindDirection::All, 4, {}}}},
        {"down goes on from the first node after a match on the last",
         {{4, "ferries", FindDirection::Down, 5, {}},
          {5, "ferries", FindDirection::Down, 0, searched}}},
        {"down without a match stops past the last node",
         {{2, "nothing", FindDirection::Down, 0, notFoundDirected}}},
        {"up walks backwards",
         {{5, "harbour", FindDirection::Up, 4, {}},
          {4, "harbour", FindDirection::Up, 2, {}},
          {2, "harbour", FindDirection::Up, 0, searched}}},
        {"all without a match", {{1, "nothing", FindDirection::All, 0, notFound}}},
        {"the root takes part", {{3, "bookmarks", FindDirection::All, 1, {}}}},
        {"the only match is the current node",
         {{3, "tides", FindDirection::All, 3, {}}, {3, "tides", FindDirection::All, 0, searched}}},
        {"moving the current node starts a new cycle",
         {{1, "harbour", FindDirection::All, 2, {}}, {5, "harbour", FindDirection::All, 2, {}}}},
    };
    for (const Case& c : cases) {
        // The steps of a case share one finder because the end of a cycle shows only against the
        // matches before it; a new finder for each step would never report it.
        BookmarkFind find;
        int n = 0;
        for (const Step& s : c.steps) {
            FindOptions o;
            o.direction = s.direction;
            // In the last case the current node is 5 although the match before was 2, so the old
            // cycle is dropped and 2 is found again instead of ending the search.
            const BookmarkFind::Result r = find.tvFind(nodes, s.current, s.text, o);
            EXPECT_EQ(r.match, s.match) << c.name << " step " << n;
            EXPECT_EQ(r.message, s.message) << c.name << " step " << n;
            ++n;
        }
    }
}

TEST(BookmarkFindTest, HistoryKeepsTenWithoutRepeats) {
    SearchHistory h;
    // Adding "a" again moves it to the front instead of storing it twice.
    for (const char* t : {"a", "b", "c", "a"}) h.add(t);
    EXPECT_EQ(h.shown(), QStringList({"a", "c", "b"}));
    // A blank search counts as the newest but is left out of the list on show.
    h.add("  ");
    EXPECT_EQ(h.newest(), "  ");
    EXPECT_EQ(h.shown(), QStringList({"a", "c", "b"}));
    for (int i = 0; i < 12; ++i) h.add(QString::number(i));
    EXPECT_EQ(h.entries().size(), SearchHistory::kSlots);
    EXPECT_EQ(h.newest(), "11");
    // Of the numbers 0 to 11 the ten newest stay, 11 down to 2; 0, 1 and all the earlier texts
    // drop out.
    EXPECT_EQ(h.entries().back(), "2");
}

TEST(BookmarkEditModelTest, InsertPositions) {
    struct Case {
        const char* name;
        qsizetype current;
        // This matters for a folder with contents: open, it takes the record as its first child;
        // closed, the record goes after its last descendant.
        bool expanded;
        std::string shape;
    } cases[] = {
        {"after a closed folder with contents", 1, false, "F:1 a:2 b:2 N:1 z:1 E:1"},
        {"first child of an expanded folder", 1, true, "F:1 N:2 a:2 b:2 z:1 E:1"},
        {"after a bookmark", 2, false, "F:1 a:2 N:2 b:2 z:1 E:1"},
        {"at the root", 0, true, "N:1 F:1 a:2 b:2 z:1 E:1"},
        {"after an empty folder", 5, false, "F:1 a:2 b:2 z:1 E:1 N:1"},
    };
    for (const Case& c : cases) {
        QList<BookmarkRecord> list{BookmarkRecord{}, rec(1, "F", "<folder>"),
                                   rec(2, "a"),      rec(2, "b"),
                                   rec(1, "z"),      rec(1, "E", "<folder>")};
        BookmarkEditModel model(list);
        // N comes in at level 1 but takes the level of its new place, so inside F it becomes
        // "N:2". The model works on the caller's list, which is why the checks read that list.
        model.insert(c.current, c.expanded, rec(1, "N"));
        EXPECT_EQ(shape(list), c.shape) << c.name;
        // Keys follow positions, so an insert must renumber the records behind it as well.
        for (qsizetype i = 1; i < list.size(); ++i)
            EXPECT_EQ(list[i].nodeKey, "bmk" + QString::number(i));
    }
}

TEST(BookmarkEditModelTest, DeleteUndoRedo) {
    QList<BookmarkRecord> list{BookmarkRecord{}, rec(1, "F", "<folder>"), rec(2, "a"), rec(2, "b"),
                               rec(1, "z")};
    BookmarkEditModel model(list);
    EXPECT_FALSE(model.canUndo());
    // Only the folder's index is given, yet a and b go with it; otherwise they would be left at
    // level 2 without a parent.
    model.remove({1});
    EXPECT_EQ(shape(list), "z:1");
    EXPECT_TRUE(model.canUndo());
    model.undo();
    EXPECT_EQ(shape(list), "F:1 a:2 b:2 z:1");
    EXPECT_FALSE(model.canUndo());
    EXPECT_TRUE(model.canRedo());
    model.redo();
    EXPECT_EQ(shape(list), "z:1");
    EXPECT_FALSE(model.canRedo());
}

// Undo swaps back only over the list its change left: a list replaced since (another file,
// another writer's records) is never overwritten by the older copy.
TEST(BookmarkEditModelTest, UndoHoldsOnlyForTheListItsChangeLeft) {
    QList<BookmarkRecord> list{BookmarkRecord{}, rec(1, "a"), rec(1, "b")};
    BookmarkEditModel model(list);
    model.remove({1});
    ASSERT_TRUE(model.canUndo());
    list = {BookmarkRecord{}, rec(1, "b"), rec(1, "z")};
    EXPECT_FALSE(model.canUndo());
    // With nothing valid to undo, the call must leave the new list as it is.
    model.undo();
    EXPECT_EQ(shape(list), "b:1 z:1");

    // A change made outside the model counts once it is told.
    model.keepUndo();
    // The edit stands between keepUndo(), which keeps the list with "z", and changed(), which ties
    // that copy to the list as edited. Both calls are needed for undo to bring "z" back.
    list[2].ttl = "y";
    model.changed();
    ASSERT_TRUE(model.canUndo());
    model.undo();
    EXPECT_EQ(shape(list), "b:1 z:1");
    ASSERT_TRUE(model.canRedo());
    model.forgetUndo();
    EXPECT_FALSE(model.canRedo());
    EXPECT_FALSE(model.canUndo());
}

TEST(BookmarkEditModelTest, CutPasteCopyAndMove) {
    QList<BookmarkRecord> list{BookmarkRecord{}, rec(1, "F", "<folder>"), rec(2, "a"), rec(2, "b"),
                               rec(1, "z"),      rec(1, "E", "<folder>")};
    BookmarkEditModel model(list);
    EXPECT_FALSE(model.canPaste());
    model.cut({1});
    EXPECT_EQ(shape(list), "z:1 E:1");
    EXPECT_TRUE(model.canPaste());
    // Cut then paste twice gives two copies; into an empty folder the copy goes inside.
    model.paste(1, false);
    EXPECT_EQ(shape(list), "z:1 F:1 a:2 b:2 E:1");
    // Position 5 is the empty folder E. Paste goes inside it even when it is not expanded, whereas
    // insert puts a record after such a folder. The whole branch shifts one level down, F from 1
    // to 2 and its children from 2 to 3.
    model.paste(5, false);
    EXPECT_EQ(shape(list), "z:1 F:1 a:2 b:2 E:1 F:2 a:3 b:3");

    // Copy changes nothing but the buffer; a child alone is pasted at the target's level.
    const QList<BookmarkRecord> before = list;
    model.copy({3});
    EXPECT_EQ(list, before);
    model.paste(1, false);
    EXPECT_EQ(shape(list), "z:1 a:1 F:1 a:2 b:2 E:1 F:2 a:3 b:3");

    // Dragging the folder onto z puts it after z; a drop inside the dragged records is refused.
    EXPECT_EQ(model.move({3}, 3, false), 0);
    // A result of 0 means the move was refused, anything above 0 that it was done. E takes along
    // the F, a and b inside it, and all keep their levels because z is at level 1 like E.
    EXPECT_GT(model.move({6}, 1, false), 0);
    EXPECT_EQ(shape(list), "z:1 E:1 F:2 a:3 b:3 a:1 F:1 a:2 b:2");
}

TEST(BookmarkEditModelTest, PastingNeverGoesDeeperThanAFileHolds) {
    QList<BookmarkRecord> list{BookmarkRecord{}};
    for (qint16 lev = 1; lev <= 32; ++lev) list << rec(lev, "F" + QString::number(lev), "<folder>");
    BookmarkEditModel model(list);
    model.copy({31});        // F31 with F32 inside
    // Without a limit the two copies would land at levels 33 and 34.
    model.paste(32, false);  // into the empty folder at level 32
    for (qsizetype i = 1; i < list.size(); ++i) EXPECT_LE(list[i].lev, kMaxBookmarkLevel);
    // The limit changes levels but drops nothing: 33 records, counting the empty one, plus 2
    // copies make 35.
    EXPECT_EQ(list.size(), 35);
}
