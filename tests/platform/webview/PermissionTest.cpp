// A page asks for a permission: the user is asked once for the origin (scheme, host and port),
// the answer is kept in the profile's settings for that origin alone, and a kept answer is given
// without asking.
#include <memory>

#include "browser/program/PermissionSettings.h"
#include "platform/webview/SitePermissions.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::platform::SitePermissions;
using tw::test::LocalHttpServer;

namespace {
class Permissions : public WebWindowFixture {
protected:
    // A site of its own for each case (its own port), so the engine remembers nothing of
    // another case.
    std::unique_ptr<LocalHttpServer> askingSite(bool https = false) {
        auto site = std::make_unique<LocalHttpServer>(https);
        site->page("/ask", "asking",
                   "<script>Notification.requestPermission().then(function (r) {"
                   " document.title = r; });</script>");
        return site;
    }
    static QString originOf(const LocalHttpServer& site) { return site.base(); }
    static QString keyOf(const QString& origin) {
        return PermissionSettings::keyFor(kDefaultUser, origin);
    }

    // The permission questions asked so far (a certificate's question is not one).
    QStringList questions() const {
        QStringList asked;
        for (const auto& m : dialogs->messages()) {
            if (m.text.contains(" wants to ")) asked << m.text;
        }
        return asked;
    }

    // Loads the asking page and waits for what the page was told. An https site's certificate
    // is let through for this run first, as the user would.
    QString ask(const LocalHttpServer& site) {
        window->web1()->Navigate(site.url("/ask"));
        if (site.base().startsWith("https:")) {
            dialogs->onMessage = [](const tw::platform::ScriptedDialogs::Message& m) {
                return m.text.contains(" wants to ") ? 0 : int(tw::platform::vbYes);
            };
            // Clicked in the same script that sees the page loaded, so the click reaches the
            // document whose own script listens for it.
            waitFor([&] {
                return window->web1()->LocationUrl().startsWith("res://tw30plus.dll/certerr.htm") &&
                       evaluate(
                           "var c = document.getElementById('continue');"
                           "var ready = c && document.readyState === 'complete';"
                           "if (ready) c.click(); String(!!ready)") == "true";
            });
        }
        QString told;
        waitFor([&] {
            if (window->web1()->LocationUrl() != site.url("/ask")) return false;
            told = window->web1()->LocationName();
            return told == "granted" || told == "denied";
        });
        return told;
    }
};
}  // namespace

TEST_F(Permissions, TheUsersAnswerIsGivenAndKeptForTheOrigin) {
    const struct {
        int answer;
        const char* told;
        qint32 kept;
    } cases[] = {{tw::platform::vbYes, "granted", 1}, {tw::platform::vbNo, "denied", 0}};
    startWindow();
    for (const auto& c : cases) {
        auto site = askingSite();
        dialogs->clear();
        dialogs->answer(c.answer);
        EXPECT_EQ(ask(*site).toStdString(), c.told);
        ASSERT_EQ(dialogs->messages().size(), 1);
        const auto& question = dialogs->messages().front();
        EXPECT_EQ(question.title, "Tidewake III");
        // The question names the scheme, so the user sees whether the site is http or https.
        EXPECT_TRUE(question.text.startsWith(originOf(*site) + " wants to show notifications."))
            << question.text.toStdString();
        EXPECT_EQ(number(keyOf(originOf(*site)), "notifications"), c.kept);
    }
}

TEST_F(Permissions, AKeptAnswerIsGivenWithoutAsking) {
    const struct {
        qint32 kept;
        const char* told;
    } cases[] = {{1, "granted"}, {0, "denied"}};
    startWindow();
    for (const auto& c : cases) {
        auto site = askingSite();
        setNumber(keyOf(originOf(*site)), "notifications", c.kept);
        dialogs->clear();
        EXPECT_EQ(ask(*site).toStdString(), c.told) << c.kept;
        EXPECT_TRUE(dialogs->messages().isEmpty()) << c.kept;
    }
}

TEST_F(Permissions, AnAnswerHoldsForItsOriginAloneAndIsNotAskedForTwice) {
    startWindow();
    auto first = askingSite();
    auto secondPort = askingSite();
    dialogs->answer(tw::platform::vbYes);
    ASSERT_EQ(ask(*first).toStdString(), "granted");
    ASSERT_EQ(questions().size(), 1);

    const struct {
        const LocalHttpServer* site;
        int answer;  // when asked
        const char* told;
        bool asked;
    } rows[] = {
        {secondPort.get(), tw::platform::vbNo, "denied", true},  // same host, another port
        {first.get(), tw::platform::vbNo, "granted", false},     // the same origin again
    };
    for (const auto& r : rows) {
        dialogs->clear();
        dialogs->answer(r.answer);
        EXPECT_EQ(ask(*r.site).toStdString(), r.told) << r.site->base().toStdString();
        EXPECT_EQ(questions().size(), r.asked ? 1 : 0) << r.site->base().toStdString();
    }
}

TEST_F(Permissions, AnAnswerKeptForAnotherSchemeOrUnderTheHostAloneIsNotGiven) {
    // Each row keeps "allowed" under a key that is not the asking page's origin: the plain
    // http origin on the https page's port, or the host-only key of older runs.
    const struct {
        bool https;
        const char* keptFor;  // "%1" is the asking page's port
    } rows[] = {
        {true, "http://127.0.0.1:%1"},
        {true, "127.0.0.1:%1"},
        {false, "127.0.0.1:%1"},
    };
    startWindow();
    for (const auto& r : rows) {
        auto site = askingSite(r.https);
        const QString port = QString::number(QUrl(site->base()).port());
        setNumber(keyOf(QString::fromLatin1(r.keptFor).arg(port)), "notifications", 1);
        dialogs->clear();
        dialogs->answer(tw::platform::vbNo);
        EXPECT_EQ(ask(*site).toStdString(), "denied") << site->base().toStdString();
        ASSERT_EQ(questions().size(), 1) << site->base().toStdString();
        EXPECT_TRUE(questions().front().startsWith(site->base() + " wants to"))
            << questions().front().toStdString();
        EXPECT_EQ(number(keyOf(originOf(*site)), "notifications"), 0);
    }
}

TEST(PermissionOrigin, TheKeyNamesSchemeHostAndAlwaysThePort) {
    const struct {
        const char* address;
        const char* key;
    } rows[] = {
        {"http://127.0.0.1:8080/ask", "http://127.0.0.1:8080"},
        {"https://127.0.0.1:8080/ask", "https://127.0.0.1:8080"},
        {"http://example.com/", "http://example.com:80"},
        {"https://example.com/", "https://example.com:443"},
        {"https://Example.COM:443/x?y", "https://example.com:443"},
        {"http://[::1]:8080/", "http://[::1]:8080"},
        {"https://b\xC3\xBC"
         "cher.example/",
         "https://xn--bcher-kva.example:443"},
        {"file:///tmp/page.html", ""},
        {"res://tw30plus.dll/page.htm", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SitePermissions::originKey(QUrl(QString::fromUtf8(r.address))).toStdString(),
                  r.key)
            << r.address;
    }
}
