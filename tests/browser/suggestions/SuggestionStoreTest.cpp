// The store reads the history, bookmark and links files off the window's thread and keeps its
// index current with the files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "browser/bookmarks/BookmarkRecord.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/history/History.h"
#include "browser/links/Qdf4Format.h"
#include "browser/suggestions/SuggestionStore.h"
#include "tests/browser/history/HistoryTestSupport.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;

namespace {

// Runs a suggestion store over real files on disk and checks what its queries find. The fixture
// writes two history entries, two nested folders with two bookmarked pages and one link, then has
// the store read them before the test body starts. The tests go on to change the files or delete
// an entry through the store, wait for its work to end, and compare query results, index size and
// file contents.
const QString kBlank = QStringLiteral("res://tw30plus.dll/blank.htm");

class Store : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::test::FakeLibrary library;
    // Members are built in the order they are declared: the paths need env, and the store needs
    // the library, so the store comes last and is destroyed first. Its callback hands out the
    // paths each time it is called.
    SuggestionStore::Files files{env.programFolder() + "twh_anna.dat",
                                 env.programFolder() + "twbmk_anna.qdf3",
                                 env.programFolder() + "twlnk_anna.qdf4"};
    SuggestionStore store{&library, env.programFolder(), [this] { return files; }};

    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test queries a
        // half-written set of files.
        ASSERT_TRUE(
            addHistoryEntry(files.history, "https://www.example.org/", "Example Domain", kBlank));
        ASSERT_TRUE(
            addHistoryEntry(files.history, "https://news.test/today", "Today's news", kBlank));
        // The list opens with a default record ahead of the real ones. The number in rec is the
        // depth: "The Manual" at 3 lies in "Tools" at 2, inside "Work" at 1, while "Recipes" at 1
        // is back at the top level.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        records << tw::test::rec(1, "Work", "<folder>") << tw::test::rec(2, "Tools", "<folder>")
                << tw::test::rec(3, "The Manual", "https://docs.test/manual")
                << tw::test::rec(1, "Recipes", "https://food.test/");
        tw::test::writeAll(files.bookmarks, Qdf3Format::write(records, 1, "Anna", false));
        tw::test::writeAll(
            files.links,
            Qdf4Format::write({{}, {"Mail", "https://mail.test/inbox", ""}}, "Anna", false));
        settle();
    }

    // The wait matters: refresh hands the reading to another thread, and a query made at once
    // could still see the old index.
    void settle() {
        store.refresh();
        store.waitForWork();
    }
    QStringList found(const char* typed) {
        QStringList out;
        for (const SuggestionEntry& e : store.query(QString::fromUtf8(typed))) out << e.address;
        return out;
    }
};

TEST_F(Store, ReadsHistoryBookmarksWithTheirFoldersAndLinks) {
    EXPECT_EQ(found("exa"), QStringList{"https://www.example.org/"});
    const QList<SuggestionEntry> manual = store.query(QStringLiteral("manual"));
    ASSERT_EQ(manual.size(), 1);
    // Folder names are joined from the outermost inwards.
    EXPECT_EQ(manual[0].folder, QStringLiteral("Work / Tools"));
    EXPECT_EQ(manual[0].sources, FromBookmarks);
    EXPECT_EQ(store.query(QStringLiteral("recipes")).value(0).folder, QString());
    EXPECT_EQ(store.query(QStringLiteral("mail")).value(0).sources, FromLinks);
}

TEST_F(Store, TakesInNewVisitsAndChangedFiles) {
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(addHistoryEntry(files.history, "https://fresh.test/", "Fresh page", kBlank, now));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            addHistoryEntry(files.history, "https://news.test/today", "Today's news", kBlank, now));
    settle();
    EXPECT_EQ(found("fresh"), QStringList{"https://fresh.test/"});
    // One visit from SetUp and the three added here make 4.
    EXPECT_EQ(store.query(QStringLiteral("today")).value(0).visits, 4);
    // Two history pages from SetUp, the fresh one, two bookmarked pages and one link make 6; the
    // folders add no entries.
    EXPECT_EQ(store.index()->size(), 6);

    QList<BookmarkRecord> records{BookmarkRecord{}};
    records << tw::test::rec(1, "Garden", "https://garden.test/");
    tw::test::writeAll(files.bookmarks, Qdf3Format::write(records, 1, "Anna", false));
    settle();
    EXPECT_EQ(found("garden"), QStringList{"https://garden.test/"});
    // The new bookmarks file replaces the old one's entries instead of adding to them, while
    // history entries stay.
    EXPECT_TRUE(found("manual").isEmpty());
    EXPECT_EQ(found("fresh"), QStringList{"https://fresh.test/"});
}

TEST_F(Store, ADeletedEntryIsGoneFromTheFileAndTheIndex) {
    QStringList told;
    // A direct connection runs the lambda inside the emit, so `told` is filled without an event
    // loop having to run.
    QObject::connect(
        &store, &SuggestionStore::historyEntryDeleted, &store,
        [&told](const QString& address) { told << address; }, Qt::DirectConnection);
    // The capital host and the "#top" part differ from the stored address, yet the entry is found;
    // the signal passes on the address as it was given.
    store.deleteHistoryEntry(QStringLiteral("https://WWW.example.org/#top"));
    store.waitForWork();
    EXPECT_EQ(told, QStringList{"https://WWW.example.org/#top"});
    EXPECT_TRUE(found("example").isEmpty());
    QStringList left;
    for (const HistoryRecord& r : tw::test::historyEntries(files.history)) left << r.url;
    EXPECT_EQ(left, QStringList{"https://news.test/today"});
    // Read again from the file, it stays gone.
    settle();
    EXPECT_TRUE(found("example").isEmpty());
    EXPECT_EQ(found("today"), QStringList{"https://news.test/today"});
}

TEST_F(Store, ADeletedBookmarkedPageStaysABookmark) {
    ASSERT_TRUE(addHistoryEntry(files.history, "https://docs.test/manual", "Manual", kBlank));
    settle();
    ASSERT_EQ(store.query(QStringLiteral("manual")).value(0).sources, FromHistory | FromBookmarks);
    store.deleteHistoryEntry(QStringLiteral("https://docs.test/manual"));
    store.waitForWork();
    EXPECT_EQ(store.query(QStringLiteral("manual")).value(0).sources, FromBookmarks);
    // SetUp's two entries and the added one make three, and the deletion leaves two.
    EXPECT_EQ(tw::test::historyEntries(files.history).size(), 2);
}

}  // namespace
