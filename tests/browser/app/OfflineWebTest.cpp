// Working offline against a local server: while offline no request reaches the server, from
// the main view, from a page already shown or from the side panel; the offline page shows
// instead, and the state follows the user's switch in every view.
#include <QTest>

#include "browser/panels/DizUzar.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cMenu.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

const QString kInternetSettings =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

class Offline : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Never offered to go online again: the test decides the state.
        setNumber(kDefaultUser, "Connection Check", 2);
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/side", "Side");
        server.page("/late", "Late",
                    "<script>setTimeout(function(){ fetch('/beacon'); "
                    "var i = new Image(); i.src = '/picture'; }, 1500)</script>");
    }

    void fire(const QString& key) {
        tw::platform::cMenu* menu = window->menuObject();
        menu->fireClick(menu->indexOfKey(key));
    }

    bool showsOfflinePage() {
        return waitFor([&] {
            return window->web1()->LocationUrl().startsWith("res://tw30plus.dll/offcancl.htm") &&
                   !window->web1()->Busy();
        });
    }

    bool requested(const QString& path) const { return server.requests().contains(path); }
};

}  // namespace

TEST_F(Offline, OfflineAtStartAsksNoServer) {
    setNumber(kInternetSettings, "GlobalUserOffline", 1);
    startWindow();
    EXPECT_TRUE(window->web1()->Offline());
    window->navigate(server.url("/a"));
    ASSERT_TRUE(showsOfflinePage());
    EXPECT_TRUE(window->web1()->LocationUrl().endsWith("#" + server.url("/a")));
    EXPECT_TRUE(server.requests().isEmpty()) << server.requests().join(' ').toStdString();
}

TEST_F(Offline, TheSwitchHoldsAcrossNavigationsAndViews) {
    startWindow();
    ASSERT_TRUE(go(server.url("/late")));
    fire("00Offline Surfing");
    EXPECT_TRUE(window->web1()->Offline());
    EXPECT_EQ(number(kInternetSettings, "GlobalUserOffline"), 1);

    // The next navigation keeps working offline; the shown page's later requests stay home.
    window->navigate(server.url("/b"));
    ASSERT_TRUE(showsOfflinePage());
    window->showInSidePanel(server.url("/side"), "Side", QString(), QString());
    settle(2500);
    EXPECT_TRUE(window->dizUzar()->view()->Offline());
    for (const char* path : {"/b", "/beacon", "/picture", "/side"}) {
        EXPECT_FALSE(requested(path)) << path;
    }
    EXPECT_TRUE(dialogs->messages().isEmpty());

    fire("00Offline Surfing");
    EXPECT_FALSE(window->web1()->Offline());
    EXPECT_EQ(number(kInternetSettings, "GlobalUserOffline"), 0);
    ASSERT_TRUE(go(server.url("/b")));
    EXPECT_TRUE(requested("/b"));
}
