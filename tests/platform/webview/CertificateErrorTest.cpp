// A site with a certificate nobody vouches for: the library's page names the problem and the
// host, and the site is reached only after "continue" and a second yes, for this run.
#include <QWebEnginePage>
#include <memory>

#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {
class Certificates : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        tls = std::make_unique<tw::test::LocalHttpServer>(true);
        tls->page("/secret", "Secret page", "<p>for your eyes</p>");
        tls->page("/other", "Other page");
        startWindow();
    }

    bool showsErrorPage() {
        return window->web1()->LocationUrl().startsWith("res://tw30plus.dll/certerr.htm") &&
               !window->web1()->Busy();
    }

    // click() yields undefined, so the trailing 1 gives the script a definite result.
    void clickContinue() { evaluate("document.getElementById('continue').click(); 1"); }

    std::unique_ptr<tw::test::LocalHttpServer> tls;
};
}  // namespace

TEST_F(Certificates, TheErrorPageNamesTheProblemAndTheSiteOpensOnlyAfterASecondYes) {
    window->web1()->Navigate(tls->url("/secret"));
    ASSERT_TRUE(waitFor([&] { return showsErrorPage(); }));
    const QString host = "127.0.0.1:" + QString::number(QUrl(tls->base()).port());
    ASSERT_TRUE(waitFor(
        [&] { return evaluate("document.getElementById('failed-host').textContent") == host; }));
    EXPECT_EQ(evaluate("document.getElementById('problem').textContent").toStdString(),
              "The certificate was not issued by an authority this computer trusts.");
    // The refusal comes before the request is sent, so the site has not even seen the address.
    EXPECT_FALSE(tls->requests().contains("/secret"));

    // "Continue", then no: nothing changes.
    dialogs->answer(tw::platform::vbNo);
    clickContinue();
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    // Copied, not referenced, because the second question below is added to the same list.
    const auto question = dialogs->messages().front();
    EXPECT_EQ(question.title, "Tidewake III");
    EXPECT_TRUE(question.text.contains("127.0.0.1")) << question.text.toStdString();
    // The style is a set of flags. With the second button as default, a stray Enter does not say
    // yes.
    EXPECT_TRUE(question.style & tw::platform::vbDefaultButton2);
    // That nothing happens cannot be waited for, so a wrongly started load gets half a second to
    // show itself.
    settle(500);
    EXPECT_TRUE(showsErrorPage());
    EXPECT_FALSE(tls->requests().contains("/secret"));

    // Then yes: the site loads, and other pages of it load straight away for this run.
    dialogs->answer(tw::platform::vbYes);
    clickContinue();
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "Secret page"; }));
    EXPECT_EQ(window->web1()->LocationUrl(), tls->url("/secret"));
    ASSERT_TRUE(go(tls->url("/other")));
    EXPECT_EQ(window->web1()->LocationName(), "Other page");
    // One question for the no and one for the yes; opening /other added none.
    EXPECT_EQ(dialogs->messages().size(), 2);
}

TEST_F(Certificates, AnotherPageCannotContinueForTheUser) {
    // The script runs as the page loads, and its && chain keeps it from throwing where
    // window.external or its command is absent.
    server.page("/sneaky", "Sneaky",
                "<script>window.external && window.external.command && "
                "window.external.command('certcontinue', '" +
                    tls->url("/secret") + "', '');</script>");
    // The refused site is visited first, so the command names an address whose certificate was
    // really turned down.
    window->web1()->Navigate(tls->url("/secret"));
    ASSERT_TRUE(waitFor([&] { return showsErrorPage(); }));
    ASSERT_TRUE(go(server.url("/sneaky")));
    settle(800);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_FALSE(tls->requests().contains("/secret"));
}

TEST_F(Certificates, AnExceptionHoldsForItsPortOnly) {
    // The same certificate on a second port of the same host: the engine alone would take it
    // on the exception made for the first.
    std::unique_ptr<tw::test::LocalHttpServer> samePort2 =
        tw::test::LocalHttpServer::withCertificateOf(*tls);
    samePort2->page("/secret", "Second secret");
    samePort2->route("/picture", {200, "image/gif", "GIF89a"});
    tls->page("/with-picture", "With picture", "<img src='" + samePort2->url("/picture") + "'>");

    window->web1()->Navigate(tls->url("/secret"));
    ASSERT_TRUE(waitFor([&] { return showsErrorPage(); }));
    dialogs->answer(tw::platform::vbYes);
    clickContinue();
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "Secret page"; }));

    // A picture from the other port stays away; so does the other port's page, which asks.
    ASSERT_TRUE(go(tls->url("/with-picture")));
    settle(800);
    EXPECT_FALSE(samePort2->requests().contains("/picture"));
    window->web1()->Navigate(samePort2->url("/secret"));
    ASSERT_TRUE(waitFor([&] { return showsErrorPage(); }));
    EXPECT_FALSE(samePort2->requests().contains("/secret"));
    ASSERT_TRUE(waitFor([&] {
        return evaluate("document.getElementById('problem').textContent") ==
               "The certificate was not issued by an authority this computer trusts.";
    }));

    dialogs->clear();
    dialogs->answer(tw::platform::vbYes);
    clickContinue();
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "Second secret"; }));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().front().text.contains("127.0.0.1"));
}
