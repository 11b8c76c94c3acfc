// The side panel's widths, start width, status texts of its command links and address
// comparison.
#include <gtest/gtest.h>

#include "browser/panels/SidePanelRules.h"

using namespace tw::browser;
namespace Rules = tw::browser::SidePanelRules;

TEST(SidePanelRules, WidthKeywords) {
    struct Case {
        const char* keyword;
        qint32 inner;
        qint32 current;
        qint32 expected;
    };
    // Fractions are dropped: half of 12001 is 6000 and a third of 12002 is 4000. Keywords are
    // case-sensitive, so "Normal" counts as unknown, and an unknown or empty keyword keeps the
    // current width.
    const Case cases[] = {
        {"normal", 12000, 3000, 4425}, {"big", 12000, 3000, 7600},   {"help", 12000, 3000, 7600},
        {"half", 12001, 3000, 6000},   {"small", 12002, 3000, 4000}, {"", 12000, 3000, 3000},
        {"Normal", 12000, 3000, 3000}, {"wide", 12000, 2500, 2500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::widthFor(QString::fromLatin1(c.keyword), c.inner, c.current), c.expected)
            << c.keyword;
    }
}

TEST(SidePanelRules, StartWidth) {
    // Stored widths below 1000, negative ones included, are raised to 1000, and larger ones are
    // kept. Only a missing value leads to the default, here 4000.
    EXPECT_EQ(Rules::startWidth(500, 9000), 1000);
    EXPECT_EQ(Rules::startWidth(-7, 9000), 1000);
    EXPECT_EQ(Rules::startWidth(1000, 9000), 1000);
    EXPECT_EQ(Rules::startWidth(5000, 9000), 5000);
    EXPECT_EQ(Rules::startWidth(std::nullopt, 9000), 4000);
}

TEST(SidePanelRules, HoverTextOfCommandLinks) {
    struct Case {
        const char* address;
        const char* expected;
    };
    // The command is recognised in any case. Numbers 1 to 4 give a mode's name; another number, or
    // none, gives "View " and the address itself. An unclosed bracket or a different command gives
    // an empty text.
    const Case cases[] = {
        {"tic:winfo.activate(1)", "View Bookmarks"},
        {"tic:winfo.activate(2)", "View History"},
        {"TIC:Winfo.Activate(3)", "View Instructions"},
        {"tic:winfo.activate(4)", "View Compare"},
        {"tic:winfo.activate(6)", "View tic:winfo.activate(6)"},
        {"tic:winfo.activate", "View tic:winfo.activate"},
        {"tic:winfo.activate(2", ""},
        {"tic:msg.display(x)", ""},
        {"ticsurfto:winfo.activate(1)", ""},
        {"http://a.example/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::hoverText(QString::fromLatin1(c.address)), QString::fromLatin1(c.expected))
            << c.address;
    }
}

TEST(SidePanelRules, SameAddress) {
    // Case is ignored in the path as well as in the host, and a missing final slash after the host
    // makes no difference.
    EXPECT_TRUE(Rules::sameAddress("http://A.example/Page", "http://a.example/page"));
    EXPECT_TRUE(Rules::sameAddress("http://a.example", "http://a.example/"));
    EXPECT_TRUE(
        Rules::sameAddress("res://tw30plus.dll/twwinfo.htm", "res://tw30plus.dll/twwinfo.htm"));
    EXPECT_FALSE(Rules::sameAddress("http://a.example/page", "http://a.example/other"));
    EXPECT_FALSE(Rules::sameAddress("http://a.example/", ""));
}

TEST(SidePanelRules, InfoPageAddress) {
    // The page's address is appended as it stands, so its own ? and = are not encoded.
    EXPECT_EQ(Rules::infoPageAddress("www.tidewake.example", "http://p.example/x?y=1"),
              "www.tidewake.example/browser/support/extra/info.php?url=http://p.example/x?y=1");
    // The order is part of the contract: a name's position is the number used by winfo.activate,
    // so History has to stay at 2.
    EXPECT_EQ(Rules::modeNames(),
              QStringList({"<Start page>", "Bookmarks", "History", "Instructions", "Compare"}));
}
