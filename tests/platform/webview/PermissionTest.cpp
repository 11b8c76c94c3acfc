// A page asks for a permission: the user is asked once for the site, the answer is kept in
// the profile's settings, and a kept answer is given without asking.
#include <memory>

#include "browser/core/PermissionSettings.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::test::LocalHttpServer;

namespace {
class Permissions : public WebWindowFixture {
protected:
    // A site of its own for each case (its own port), so the engine remembers nothing of
    // another case.
    std::unique_ptr<LocalHttpServer> askingSite() {
        auto site = std::make_unique<LocalHttpServer>();
        site->page("/ask", "asking",
                   "<script>Notification.requestPermission().then(function (r) {"
                   " document.title = r; });</script>");
        return site;
    }
    static QString siteOf(const LocalHttpServer& site) {
        return "127.0.0.1:" + QString::number(QUrl(site.base()).port());
    }
    static QString keyOf(const LocalHttpServer& site) {
        return PermissionSettings::keyFor(kDefaultUser, siteOf(site));
    }

    // Loads the asking page and waits for what the page was told.
    QString ask(const LocalHttpServer& site) {
        window->web1()->Navigate(site.url("/ask"));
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

TEST_F(Permissions, TheUsersAnswerIsGivenAndKeptForTheSite) {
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
        EXPECT_TRUE(question.text.startsWith(siteOf(*site) + " wants to show notifications."))
            << question.text.toStdString();
        EXPECT_EQ(number(keyOf(*site), "notifications"), c.kept);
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
        setNumber(keyOf(*site), "notifications", c.kept);
        dialogs->clear();
        EXPECT_EQ(ask(*site).toStdString(), c.told) << c.kept;
        EXPECT_TRUE(dialogs->messages().isEmpty()) << c.kept;
    }
}
