// Words typed in a real window's address box reach the search service, addresses reach
// their server, and a single word no name service knows offers its search on the error page.
#include <QComboBox>

#include "browser/navigation/PageUrl.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

class AddressWordsWindow : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        server.page("/find", "Results");
        setText(kMain, "App Path", env->programFolder());
        // The default form of the service: the query goes at the end of its address.
        env->setEnv("TIDEWAKE_SEARCH_URL", server.url("/find?q="));
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
    }

    void enter(const QString& text) {
        // A navigation started while the last one runs may replace it before it asks anyone.
        waitFor([&] { return !window->web1()->Busy(); });
        window->cboAddress()->setEditText(text);
        window->cboAddress_KeyPress(13);
    }

    bool served(const QString& path) {
        return waitFor([&] { return server.requests().contains(path); });
    }
};

}  // namespace

TEST_F(AddressWordsWindow, TypedTextReachesTheSearchOrTheServer) {
    const QString port = QString::number(QUrl(server.base()).port());
    struct Case {
        QString text, request;
    };
    const Case cases[] = {
        {"python dataclass", "/find?q=python%20dataclass"},
        {"127.0.0.1:" + port + "/a", "/a"},
        {"localhost:" + port + "/a?from=box", "/a?from=box"},
    };
    for (const Case& c : cases) {
        enter(c.text);
        EXPECT_TRUE(served(c.request))
            << c.text.toStdString() << " gave " << server.requests().join(' ').toStdString();
    }
    // "?" then a word: one query, and the next Enter is an address again.
    enter("?");
    EXPECT_EQ(window->cboAddress()->currentText(), "");
    enter("asyncio.run");
    EXPECT_TRUE(served("/find?q=asyncio.run"));
    ASSERT_TRUE(waitFor([&] { return !window->web1()->Busy(); }));
    enter("find");
    enter("python.org");
    EXPECT_TRUE(served("/find?q=python.org"));
}

TEST_F(AddressWordsWindow, AnUnknownSingleWordOffersItsSearch) {
    enter("asyncio");
    ASSERT_TRUE(waitFor([&] {
        const QString shown = window->currentAddress();
        return isLibraryErrorPage(shown) && shown.contains("dnserror.htm") &&
               !window->web1()->Busy();
    })) << window->currentAddress().toStdString();
    // The page's own texts stay; the offer names the word.
    EXPECT_TRUE(waitFor(
        [&] { return evaluate("document.getElementById('search-offer').hidden") == "false"; }));
    EXPECT_EQ(evaluate("document.getElementById('search-link').textContent.replace(/\\s+/g,' ')"),
              "Search for asyncio");
    EXPECT_TRUE(evaluate("document.body.textContent").contains("could not find the server for"));
    evaluate("document.getElementById('search-link').click(); 'clicked'");
    EXPECT_TRUE(served("/find?q=asyncio"));
}

TEST_F(AddressWordsWindow, AHostNameWithDotsOffersNoSearch) {
    enter("nowhere.invalid");
    ASSERT_TRUE(waitFor([&] {
        return window->currentAddress().contains("dnserror.htm") && !window->web1()->Busy();
    })) << window->currentAddress().toStdString();
    settle();
    EXPECT_EQ(evaluate("document.getElementById('search-offer').hidden"), "true");
}
