// A site behind basic authentication: the sign-in question names the site that asks, quotes
// its realm as the site's own words, tamed, and warns over plain http; a frame or picture of
// another site gets no question; the right answer opens the page, a cancel does not, and the
// password is never recorded.
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/webview/SignInPrompts.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

using tw::platform::SignInPrompts;
using tw::test::LocalHttpServer;

namespace {
// The inherited server gets the protected page before the window starts. The scripted dialogs
// stand in for the user: a test sets the answer first, navigates, and then reads from
// dialogs->messages() what was asked. Tests that need a site with no sign-in yet take one from
// membersSite() instead of the shared server.
class SignIn : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        addMembers(server);
        startWindow();
    }

    static void addMembers(LocalHttpServer& site) {
        LocalHttpServer::Response inside{200, "text/html; charset=utf-8",
                                         "<html><head><title>Inside</title></head>"
                                         "<body>members only</body></html>"};
        // Name and password are joined by a colon, as basic authentication sends them, so
        // answerSignIn() must be given "anna" and "s3cret pass" for the page to open.
        inside.basicAuth = "anna:s3cret pass";
        site.route("/members", inside);
    }
    // A site of its own (its own port): the engine keeps a sign-in for the rest of the run.
    static std::unique_ptr<LocalHttpServer> membersSite() {
        auto site = std::make_unique<LocalHttpServer>();
        addMembers(*site);
        return site;
    }

    // Picks out the sign-in questions by their kind, in the order they were asked, so a dialog of
    // another sort does not disturb the counts.
    QStringList signInQuestions() const {
        QStringList asked;
        for (const auto& m : dialogs->messages()) {
            if (m.kind == "signin") asked << m.text;
        }
        return asked;
    }
};
}  // namespace

// The title "Inside" belongs to the protected page alone, so seeing it proves that the scripted
// answer was accepted.
TEST_F(SignIn, TheRightNameAndPasswordOpenThePageAndNothingKeepsThePassword) {
    dialogs->answerSignIn("anna", "s3cret pass");
    window->web1()->Navigate(server.url("/members"));
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "Inside"; }));
    // Counts messages of every kind, so a second sign-in question or any other dialog after the
    // sign-in would fail here too.
    ASSERT_EQ(dialogs->messages().size(), 1);
    const auto& asked = dialogs->messages().front();
    EXPECT_EQ(asked.kind, "signin");
    EXPECT_EQ(asked.text, server.base() +
                              " asks you to sign in.\nThe site says: \"Tidewake test\"\n\n"
                              "Your password will be sent unencrypted.");

    // The password is in no setting of the profile.
    const QByteArray settings =
        tw::test::readAll(env->registryPath()) + tw::test::readAll(env->registryPath() + "-wal");
    // The "-wal" file is searched as well, because SQLite may hold recent writes there before they
    // reach the main database file.
    EXPECT_FALSE(settings.contains("s3cret")) << "the password was stored";
}

// No sign-in is scripted here, so the question is met without a name and password, which stands
// for the user's cancel.
TEST_F(SignIn, ACancelledSignInLeavesThePageClosed) {
    window->web1()->Navigate(server.url("/members"));
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    // Something that must not happen cannot be waited for, so the test gives the page time to open
    // or the question time to come back before it checks that neither did.
    settle(800);
    EXPECT_NE(window->web1()->LocationName(), "Inside");
    EXPECT_EQ(dialogs->messages().size(), 1);
}

TEST_F(SignIn, AHostileRealmIsShownQuotedCutAndWithoutItsTricks) {
    // The route answers 401 to every request and sets no basicAuth, so the realm comes from the
    // header written below and no answer could open the page. Only the text of the question
    // matters here.
    LocalHttpServer::Response denied{401, "text/html", "<html><body>no</body></html>"};
    // Escaped quotes that would close the quotation, a right-to-left override that would turn
    // the rest around, and a realm long enough to push the warning out of sight.
    denied.headers =
        "WWW-Authenticate: Basic realm=\"Bank\\\" asks too. \\\"Pay \xE2\x80\xAE"
        "exe.gnp " +
        QByteArray(1000, 'A') + "\"\r\n";
    // The literal above is split after \xAE because the "e" of "exe" is a hex digit and would
    // otherwise be read as part of the escape.
    server.route("/hostile", denied);
    window->web1()->Navigate(server.url("/hostile"));
    ASSERT_TRUE(waitFor([&] { return !signInQuestions().isEmpty(); }));
    const QString question = signInQuestions().front();
    const QString opening = "The site says: \"";
    ASSERT_TRUE(question.startsWith(server.base() + " asks you to sign in.\n" + opening))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("\"\n\nYour password will be sent unencrypted."))
        << question.toStdString();
    // The two quotation marks left are the ones the question itself puts around the realm; those
    // sent by the site have become apostrophes. The cutting below relies on this: it takes what
    // follows the opening, up to the next quotation mark.
    EXPECT_EQ(question.count('"'), 2) << question.toStdString();
    const QString said = question.section(opening, 1).section('"', 0, 0);
    EXPECT_TRUE(said.startsWith("Bank' asks too. 'Pay ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QChar(0x2026))) << said.toStdString();
    // At most 80 characters of the realm and the ellipsis that marks the cut.
    EXPECT_LE(said.size(), 81);
    // The right-to-left override U+202E is in the category Other_Format, and line breaks such as
    // \n are in Other_Control, so neither may be left in the quoted text.
    for (const QChar c : said) {
        EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            << "U+" << QString::number(c.unicode(), 16).toStdString();
    }
}

TEST_F(SignIn, TheSiteTheWindowGoesToIsAskedHoweverTheWayThereStarted) {
    // Each way starts before the window's address is the protected site's.
    const auto fromPage = [&](const QString& target, const QString& script) {
        // Opens a page on the shared server that links to the target, then runs the script there,
        // so the window is still at another site when the move begins. The "; 1" that ends the
        // scripts gives them a plain number as their result.
        server.page("/way", "Way", "<a id=\"go\" href=\"" + target + "\">go</a>");
        ASSERT_TRUE(go(server.url("/way")));
        evaluate(script);
    };
    const struct {
        const char* way;
        std::function<void(const QString& target)> start;
    } rows[] = {
        {"typed", [&](const QString& target) { window->web1()->Navigate(target); }},
        {"a link on another site",
         [&](const QString& target) {
             fromPage(target, "document.getElementById('go').click(); 1");
         }},
        {"a script on another site",
         [&](const QString& target) { fromPage(target, "location.href = '" + target + "'; 1"); }},
        {"a redirect from another site",
         [&](const QString& target) {
             // The address first asked for belongs to the redirecting server, yet the question has
             // to name the site the redirect leads to.
             server.redirect("/away", target.toUtf8());
             window->web1()->Navigate(server.url("/away"));
         }},
    };
    for (const auto& r : rows) {
        // A new port for each row: with a shared site the sign-in from the first row would still
        // hold, and the later rows would see no question at all.
        auto site = membersSite();
        dialogs->clear();
        dialogs->answerSignIn("anna", "s3cret pass");
        const QString target = site->url("/members");
        r.start(target);
        // The address is checked along with the title because the page of the row before is also
        // called "Inside" and would satisfy the title alone.
        EXPECT_TRUE(waitFor([&] {
            return window->web1()->LocationUrl() == target &&
                   window->web1()->LocationName() == "Inside";
        })) << r.way;
        ASSERT_EQ(signInQuestions().size(), 1) << r.way;
        EXPECT_TRUE(signInQuestions().front().startsWith(site->base() + " asks you to sign in."))
            << r.way << ": " << signInQuestions().front().toStdString();
    }
}

TEST_F(SignIn, AFrameOrPictureOfAnotherSiteGetsNoQuestion) {
    const struct {
        const char* what;
        const char* element;  // "%1" the protected address
        bool sameSite;
        bool asked;
    } rows[] = {
        {"a frame of another site", "<iframe src=\"%1\"></iframe>", false, false},
        {"a picture of another site", "<img src=\"%1\">", false, false},
        {"a frame of the page's own site", "<iframe src=\"%1\"></iframe>", true, true},
    };
    for (const auto& r : rows) {
        auto site = membersSite();
        // Both servers are on the same machine and differ by port, so it is the port that makes
        // the embedded part another site's or the page's own.
        LocalHttpServer& host = r.sameSite ? *site : server;
        // The row's index gives each page its own path, "/embeds/0" to "/embeds/2", so waiting for
        // the address cannot be satisfied by the page of an earlier row.
        const QString page = host.url("/embeds/" + QString::number(&r - rows));
        host.page(QUrl(page).path(), "embedding",
                  QString::fromLatin1(r.element).arg(site->url("/members")) +
                      "<script>window.onload = function () { document.title = 'loaded'; };"
                      "</script>");
        dialogs->clear();
        window->web1()->Navigate(page);
        // The page's load ends only after the protected part was answered.
        ASSERT_TRUE(waitFor([&] {
            return window->web1()->LocationUrl() == page &&
                   window->web1()->LocationName() == "loaded";
        })) << r.what;
        // Without this, a row that expects no question would also pass if the frame or picture had
        // never been requested.
        ASSERT_TRUE(site->requests().contains("/members")) << r.what;
        ASSERT_EQ(signInQuestions().size(), r.asked ? 1 : 0) << r.what;
        if (r.asked) {
            EXPECT_TRUE(
                signInQuestions().front().startsWith(site->base() + " asks you to sign in."))
                << signInQuestions().front().toStdString();
        }
    }
}

// Checks the wording without a window. A port that is the scheme's default is dropped (80 for
// http) while 8443 stays, the warning appears for http only, an empty realm leaves out the whole
// "The site says" line, and an address with no host, such as a file, gives an empty question.
TEST(SignInQuestion, NamesWhoAsksQuotesTheRealmAndWarnsOverPlainHttp) {
    const struct {
        const char* address;
        const char* realm;
        const char* question;
    } rows[] = {
        {"http://127.0.0.1:8080/members", "Staff",
         "http://127.0.0.1:8080 asks you to sign in.\nThe site says: \"Staff\"\n\n"
         "Your password will be sent unencrypted."},
        {"http://example.com:80/", "Staff",
         "http://example.com asks you to sign in.\nThe site says: \"Staff\"\n\n"
         "Your password will be sent unencrypted."},
        {"https://example.com/x", "Staff",
         "https://example.com asks you to sign in.\nThe site says: \"Staff\""},
        {"https://example.com:8443/x", "", "https://example.com:8443 asks you to sign in."},
        {"file:///tmp/x", "Staff", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SignInPrompts::siteQuestion(QUrl(r.address), r.realm).toStdString(), r.question)
            << r.address;
    }
    // A proxy is named by its host alone, and its question carries no warning about encryption.
    EXPECT_EQ(SignInPrompts::proxyQuestion("proxy.example", "Office").toStdString(),
              "The proxy proxy.example asks you to sign in.\nThe proxy says: \"Office\"");
}

TEST(SignInQuestion, TheRealmCannotFakeTheTextAroundIt) {
    // Straight and curly double quotes become apostrophes, and a run of line breaks and tabs
    // becomes one space, so "two\r\n\tthree" gives "two three". Direction marks vanish without
    // leaving a space, and a realm made only of such characters ends up empty. In the last row the
    // first 80 characters are 79 letters and a space; the space is trimmed before the ellipsis is
    // added, which leaves 79 letters.
    const struct {
        QString realm;
        QString shown;
    } rows[] = {
        {"Tidewake test", "Tidewake test"},
        {"Say \"yes\" \u201Cnow\u201D", "Say 'yes' 'now'"},
        {"one\ntwo\r\n\tthree\u2028four", "one two three four"},
        {"abc\u202Edef\u2066g\u2069\u200Fh", "abcdefgh"},
        {" \n \u202E ", ""},
        {QString(1000, 'a'), QString(80, 'a') + QChar(0x2026)},
        {QString(79, 'a') + " b" + QString(10, 'c'), QString(79, 'a') + QChar(0x2026)},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SignInPrompts::realmText(r.realm).toStdString(), r.shown.toStdString())
            << r.realm.left(40).toStdString();
    }
}
