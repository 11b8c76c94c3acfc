// Which entries a typed text brings up, and in which order, over a small fixed history,
// bookmark list and links list.
#include <gtest/gtest.h>

#include "browser/suggestions/SuggestionIndex.h"
#include "browser/suggestions/SuggestionRules.h"
#include "browser/suggestions/SuggestionText.h"

using namespace tw::browser;

namespace {

// Builds suggestion indexes from fixed entries and checks which addresses a typed text finds and
// in what order. visit(), bookmark() and link() make the entries, fixture() collects them, and the
// table runs its texts through build() and query(). Further tests cover the merging of sources,
// the result limit, the new indexes that withVisit() and withoutHistory() return, and the text
// helpers on their own. Visit times are counted in days back from kNow, so the expected order does
// not depend on the clock.
constexpr double kNow = 46000.0;

// The last visit becomes a day number: 200 days ago is 46000 - 200 = 45800.
SuggestionEntry visit(const char* address, const char* title, int visits, double daysAgo) {
    return {QString::fromUtf8(title),
            QString::fromUtf8(address),
            {},
            FromHistory,
            visits,
            kNow - daysAgo};
}
// A bookmark brings no visits and no time of its own; for an address also in the history the
// visits come from there.
SuggestionEntry bookmark(const char* address, const char* title, const char* folder) {
    return {QString::fromUtf8(title),
            QString::fromUtf8(address),
            QString::fromUtf8(folder),
            FromBookmarks,
            0,
            0.0};
}
SuggestionEntry link(const char* address, const char* title) {
    return {QString::fromUtf8(title), QString::fromUtf8(address), {}, FromLinks, 0, 0.0};
}

// The basket and the forgotten page stand in both history and bookmarks, so the index has to merge
// them by address.
std::vector<SuggestionEntry> fixture() {
    return {
        visit("https://www.example.org/", "Example Domain", 3, 1),
        visit("https://news.example.org/today", "Today's news", 40, 2),
        visit("http://exams.school.test/results", "Exam results", 1, 200),
        visit("https://www.wikipedia.org/wiki/Cr%C3%A8me_br%C3%BBl%C3%A9e",
              "Crème brûlée – Wikipedia", 2, 10),
        visit("https://shop.test/basket", "Your basket at Shop", 9, 100),
        visit("https://search.test/?q=example", "example - Search", 50, 1),
        visit("https://www.newsroom.test/", "Newsroom", 1, 3),
        visit("https://old.test/forgotten", "Old page", 1, 400),
        visit("HTTPS://Mixed.Case.test/Page", "Mixed Case", 1, 3),
        bookmark("https://docs.tidewake.test/manual", "The Tidewake Manual", "Work / Tools"),
        bookmark("https://shop.test/basket", "Basket", "Shopping"),
        bookmark("https://old.test/forgotten", "Forgotten but kept", ""),
        link("https://mail.test/inbox", "Mail"),
    };
}

QStringList addresses(const QList<SuggestionEntry>& entries, int first) {
    QStringList out;
    for (qsizetype i = 0; i < entries.size() && i < first; ++i) out << entries[i].address;
    return out;
}

struct Case {
    const char* typed;
    QStringList expected;  // the first entries, in order
};

class SuggestionQueries : public ::testing::TestWithParam<Case> {};

TEST_P(SuggestionQueries, BringUpTheExpectedEntriesInOrder) {
    const SuggestionIndex index = SuggestionIndex::build(fixture(), kNow);
    const Case& c = GetParam();
    const QList<SuggestionEntry> found = index.query(QString::fromUtf8(c.typed));
    // A row that expects nothing expects the list to stay empty.
    if (c.expected.isEmpty()) {
        EXPECT_TRUE(found.isEmpty()) << c.typed;
    } else {
        // Only as many entries as the row names are compared, so further results after them do not
        // fail it.
        EXPECT_EQ(addresses(found, static_cast<int>(c.expected.size())), c.expected) << c.typed;
    }
}

// For "exa" the example site with 3 visits and the school page with 1 visit 200 days ago still
// come before the search page with 50 and the news page with 40, because only the first two hosts
// begin with the text. "xam" finds nothing, as it stands only inside words. For "new" both hosts
// begin with the text, so 40 visits against 1 decide.
INSTANTIATE_TEST_SUITE_P(
    Table, SuggestionQueries,
    ::testing::Values(
        // The host that begins with the text comes before busier pages that only mention it.
        Case{"exa",
             {"https://www.example.org/", "http://exams.school.test/results",
              "https://search.test/?q=example", "https://news.example.org/today"}},
        // Scheme and "www." are no part of the host, typed or stored.
        Case{"www.example", {"https://www.example.org/", "https://search.test/?q=example"}},
        Case{"https://www.exa", {"https://www.example.org/", "http://exams.school.test/results"}},
        Case{"http://news", {"https://news.example.org/today", "https://www.newsroom.test/"}},
        // Frecency: forty recent visits beat one.
        Case{"new", {"https://news.example.org/today", "https://www.newsroom.test/"}},
        // Every word at a word start, title or address, in any order.
        Case{"results exam", {"http://exams.school.test/results"}}, Case{"xam", {}},
        Case{"example news", {"https://news.example.org/today"}},
        // Accents and letter case do not count, either way round.
        Case{"creme BRULEE", {"https://www.wikipedia.org/wiki/Cr%C3%A8me_br%C3%BBl%C3%A9e"}},
        Case{"crème", {"https://www.wikipedia.org/wiki/Cr%C3%A8me_br%C3%BBl%C3%A9e"}},
        Case{"mixed.case.test/p", {"HTTPS://Mixed.Case.test/Page"}},
        // A bookmark is found by its own title, and keeps the visits of its address.
        Case{"manual", {"https://docs.tidewake.test/manual"}},
        Case{"kept", {"https://old.test/forgotten"}}, Case{"basket", {"https://shop.test/basket"}},
        Case{"mail", {"https://mail.test/inbox"}},
        // A path typed after the host keeps the host first.
        Case{"shop.test/bas", {"https://shop.test/basket"}}));

TEST(SuggestionIndex, OneAddressIsOneEntryWithEverySource) {
    const SuggestionIndex index = SuggestionIndex::build(fixture(), kNow);
    const QList<SuggestionEntry> found = index.query(QStringLiteral("basket"));
    ASSERT_EQ(found.size(), 1);
    // The merged entry keeps both source flags, takes title and folder from the bookmark and the 9
    // visits from the history.
    EXPECT_EQ(found[0].sources, FromHistory | FromBookmarks);
    EXPECT_EQ(found[0].title, QStringLiteral("Basket"));
    EXPECT_EQ(found[0].folder, QStringLiteral("Shopping"));
    EXPECT_EQ(found[0].visits, 9);
}

TEST(SuggestionIndex, GivesAtMostEightEntries) {
    std::vector<SuggestionEntry> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({QStringLiteral("Page %1").arg(i),
                        QStringLiteral("https://page%1.test/").arg(i),
                        {},
                        FromHistory,
                        i + 1,
                        kNow});
    const SuggestionIndex index = SuggestionIndex::build(many, kNow);
    const QList<SuggestionEntry> found = index.query(QStringLiteral("page"));
    ASSERT_EQ(found.size(), SuggestionIndex::kMaxResults);
    // All the pages have the same last visit, so the count decides: page 29 has 30 visits and
    // comes first, and the eighth is page 22 with 23.
    EXPECT_EQ(found[0].address, QStringLiteral("https://page29.test/"));
    EXPECT_EQ(found[7].address, QStringLiteral("https://page22.test/"));
}

TEST(SuggestionIndex, AVisitAndADeletionShowAtOnceAndKeepTheBookmark) {
    const SuggestionIndex index = SuggestionIndex::build(fixture(), kNow);
    // 500 visits lift this page over the news page, which has 40 and led for "new" before.
    SuggestionEntry again = visit("https://www.newsroom.test/", "Newsroom", 500, 0);
    const SuggestionIndex visited = index.withVisit(again, kNow);
    EXPECT_EQ(addresses(visited.query(QStringLiteral("new")), 1),
              QStringList{"https://www.newsroom.test/"});
    // The address was already known, so the visit updates its entry and adds none.
    EXPECT_EQ(visited.size(), index.size());
    const SuggestionEntry fresh = visit("https://fresh.test/", "Fresh page", 1, 0);
    EXPECT_EQ(addresses(visited.withVisit(fresh, kNow).query(QStringLiteral("fresh")), 1),
              QStringList{"https://fresh.test/"});

    const SuggestionIndex deleted =
        visited.withoutHistory(QStringLiteral("https://www.newsroom.test/"), kNow);
    EXPECT_TRUE(deleted.query(QStringLiteral("newsroom")).isEmpty());
    // The host is written in another letter case and still names the same address; the history
    // part goes and the bookmark stays, so the page is still found.
    const SuggestionIndex basket =
        index.withoutHistory(QStringLiteral("https://SHOP.test/basket"), kNow);
    const QList<SuggestionEntry> found = basket.query(QStringLiteral("basket"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].sources, FromBookmarks);
    // The original index is untouched.
    EXPECT_EQ(index.query(QStringLiteral("newsroom")).size(), 1);
}

TEST(SuggestionText, WordStarts) {
    struct {
        const char* text;
        const char* word;
        bool found;
    } cases[] = {
        {"example domain", "dom", true},    {"example domain", "omain", false},
        {"a-b.example", "b.ex", true},      {"shop.test/basket", "/bas", true},
        {"shop.test/basket", "ket", false},
    };
    // A word may start after a separator or with the separator itself, and may run over the next
    // one: "b.ex" starts after the hyphen, "/bas" with the slash. "ket" lies inside basket and
    // does not count.
    for (const auto& c : cases) {
        EXPECT_EQ(hasWordStart(QString::fromUtf8(c.text), QString::fromUtf8(c.word)), c.found)
            << c.text << " / " << c.word;
    }
    EXPECT_EQ(matchAddress(QStringLiteral("HTTPS://WWW.Ünï.test/x")), QStringLiteral("uni.test/x"));
    // What stands before a colon is not always a scheme: here a port follows, and the text stays
    // whole.
    EXPECT_EQ(matchAddress(QStringLiteral("localhost:8080/x")), QStringLiteral("localhost:8080/x"));
}

TEST(SuggestionRules, OnlyAddressesTypedInUrlModeBringUpTheList) {
    struct {
        const char* text;
        bool offered;
    } cases[] = {
        {"exa", true},       {"  exa", true},     {"fin", true},          {"gopher", true},
        {"tick", true},      {"", false},         {"   ", false},         {"?exa", false},
        {"find", false},     {"GO", false},       {"mp3", false},         {"about:blank", false},
        {"tic:back", false}, {"TIC:back", false}, {"ticsurfto:x", false},
    };
    // "fin" and "tick" only resemble "find" and "tic:", so they still bring up the list, while
    // "GO" is refused in capitals too. Leading blanks do not count, but blanks alone offer
    // nothing.
    for (const auto& c : cases)
        EXPECT_EQ(offersSuggestions(QString::fromUtf8(c.text), UrlMode), c.offered) << c.text;
    EXPECT_FALSE(offersSuggestions(QStringLiteral("exa"), SearchMode));
}

TEST(SuggestionIndex, APageVisitedAndBookmarkedIsFoundByEitherWord) {
    // Both pages have the same visits, host and closing title words, so only alpha or gamma can
    // tell them apart. Each comes from two sources, and the merged entry must still be found by
    // its word.
    const SuggestionIndex index = SuggestionIndex::build(
        {visit("http://127.0.0.1:8765/alpha.html", "Alpha guide page", 2, 0),
         link("http://127.0.0.1:8765/alpha.html", "Alpha guide page"),
         visit("http://127.0.0.1:8765/gamma.html", "Gamma guide page", 2, 0),
         bookmark("http://127.0.0.1:8765/gamma.html", "Gamma guide page", "")},
        kNow);
    for (const char* typed : {"gam", "gamma", "gamma gu", "127.0.0.1:8765/gam"}) {
        EXPECT_EQ(addresses(index.query(QString::fromUtf8(typed)), 1),
                  QStringList{"http://127.0.0.1:8765/gamma.html"})
            << typed;
    }
    EXPECT_EQ(addresses(index.query("alp"), 1), QStringList{"http://127.0.0.1:8765/alpha.html"});
}

}  // namespace
