// What Enter does with words, names and addresses typed in the address box, and how the
// search service's address is put together.
#include <gtest/gtest.h>

#include "browser/navigation/AddressEntry.h"

using namespace tw::browser;

namespace {
const QString kSite = "http://s.example/search?q=";
const QString kSearched = kSite + "python%20dataclass";
}  // namespace

TEST(AddressWords, EnterSendsWordsToTheSearchAndAddressesToTheEngine) {
    struct Case {
        QString text;
        bool goWake;
        QString target;  // where GoWake then goes in URL mode
    };
    const Case cases[] = {
        {"python dataclass", true, kSearched},
        {"  python dataclass ", true, kSearched},
        {"python\tdataclass", true, kSite + "python%09dataclass"},
        {"c++", true, kSite + "c%2B%2B"},
        // A single word may be a host of the local network: the engine tries it first.
        {"asyncio", true, "asyncio"},
        {"python.org", true, "python.org"},
        {"python.org/3/library", true, "python.org/3/library"},
        {"localhost", true, "localhost"},
        {"localhost:8080", true, "localhost:8080"},
        {"127.0.0.1", true, "127.0.0.1"},
        {"127.0.0.1:8080/a b", true, "127.0.0.1:8080/a b"},
        {"http://a.example/x y", true, "http://a.example/x y"},
        {"mailto:me@a.example", true, "mailto:me@a.example"},
        {"/tmp/a page.html", true, "/tmp/a page.html"},
        // Command words and internal commands keep their meaning.
        {"tic:msg.display(two words)", true, "tic:msg.display(two words)"},
        {"?", false, QString()},
        {"?word", false, QString()},
        {"find", false, QString()},
        {"go", false, QString()},
        {"about:blank", false, QString()},
        {"mp3", false, QString()},
    };
    for (const Case& c : cases) {
        const std::string name = c.text.toStdString();
        const AddressDecision d = decideAddressEntry(c.text, "http://home.example/");
        EXPECT_EQ(d.pressGoWake, c.goWake) << name;
        if (!d.pressGoWake) continue;
        EXPECT_EQ(d.mode.value_or(UrlMode), UrlMode) << name;
        EXPECT_EQ(goWakeTarget(c.text, UrlMode, kSite), c.target) << name;
    }
    // "go" with more words is no command word: it is searched for.
    EXPECT_EQ(goWakeTarget("go now", UrlMode, kSite), kSite + "go%20now");
    // In search mode even an address is a query.
    EXPECT_EQ(goWakeTarget("python.org", SearchMode, kSite), kSite + "python.org");
}

TEST(AddressWords, SearchAddressWithAndWithoutQueryPart) {
    const QString path =
        "search/search/SearchResults?e.SearchList.nodeId=1282902&e.searchNID=1282902"
        "&e.newSearch=Search&e.SearchList.query=&e.searchQuery=a%20%26%20b%231&e.searchIdx=0";
    struct Case {
        QString site, result;
    };
    const Case cases[] = {
        {"http://search.tidewake.example/search?q=",
         "http://search.tidewake.example/search?q=a%20%26%20b%231"},
        {"http://127.0.0.1:8124/find?lang=en&q=",
         "http://127.0.0.1:8124/find?lang=en&q=a%20%26%20b%231"},
        {"http://s.example/find?q=%s&lang=en", "http://s.example/find?q=a%20%26%20b%231&lang=en"},
        {"http://s.example/", "http://s.example/" + path},
        {"http://s.example/find/", "http://s.example/find/" + path},
        {"http://s.example/find", "http://s.example/find/" + path},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchUrl(c.site, "a & b#1"), c.result) << c.site.toStdString();
}
