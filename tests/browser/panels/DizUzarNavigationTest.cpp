// Where the side panel's navigations go in a real window over a local server: only a link
// the user clicks or opens with Enter leaves the panel for the main view (a mouse click:
// DizUzarWindowTest); and what the panel shows when a
// navigation of the main view fails, and after it.
#include <QComboBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "browser/panels/DizUzar.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "tests/support/WebWindowFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

class SidePanelNavigation : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page Alpha");
        server.page("/b", "Page Beta");
        server.page("/c", "Page Gamma");
        server.redirect("/moved", "/b");
        // After the load: while a page loads, the engine calls its change of location a
        // redirect.
        server.page("/scripted", "Scripted",
                    "<script>onload = () => setTimeout(() => location.href = '/b', 0)</script>");
        server.page("/clicker", "Clicker",
                    "<a id=l href='/b'>beta</a><script>document.getElementById('l').click()"
                    "</script>");
        server.page("/links", "Links",
                    "<a id=l href='/b' style='display:block;width:300px;height:60px'>beta</a>");
        server.page("/form", "Form",
                    "<form method=post action='/posted'><input name=q value='sea shells'></form>"
                    "<script>document.forms[0].submit()</script>");
        server.page("/posted", "Posted");
    }

    void start() {
        startWindow();
        panel = window->dizUzar();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(go(server.url("/a")));
    }

    // The panel's view has settled on `address`.
    bool panelShows(const QString& address) {
        return waitFor(
            [&] { return panel->view()->LocationUrl() == address && !panel->view()->Busy(); });
    }

    QString defaultPage() {
        const Module1& m = module1();
        return m.libraryObject->IsConnected() ? m.webInfoPage2 : m.webInfoPage;
    }

    DizUzar* panel = nullptr;
};

TEST_F(SidePanelNavigation, ItsOwnLoadsRedirectsAndScriptsStayInThePanel) {
    start();
    const QString noScheme = server.url("/b").mid(QStringLiteral("http://").size());
    const struct {
        const char* what;
        QString shown;
    } cases[] = {
        {"an address without a scheme, as Instructions gives", noScheme},
        {"a redirect", server.url("/moved")},
        {"a script's change of location", server.url("/scripted")},
        {"a script's click on a link", server.url("/clicker")},
    };
    for (const auto& c : cases) {
        window->showInSidePanel(server.url("/c"), "Reset", QString(), QString());
        ASSERT_TRUE(panelShows(server.url("/c"))) << c.what;
        window->showInSidePanel(c.shown, "Case", QString(), QString());
        EXPECT_TRUE(panelShows(server.url("/b"))) << c.what;
        settle(300);
        EXPECT_EQ(window->currentAddress(), server.url("/a")) << c.what;
    }
}

TEST_F(SidePanelNavigation, EnterOnALinkOpensItInTheMainView) {
    start();
    window->showInSidePanel(server.url("/links"), "Links", QString(), QString());
    ASSERT_TRUE(panelShows(server.url("/links")));
    QWidget* input = panel->view()->view()->focusProxy();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    ASSERT_EQ(
        evaluate("document.getElementById('l').focus(); document.activeElement.id", panel->view()),
        "l");
    // Keys before the page takes input are lost; press again until one lands.
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
        QTest::keyClick(input, Qt::Key_Return);
        opened = waitFor([&] { return window->currentAddress() == server.url("/b"); }, 3000);
    }
    EXPECT_TRUE(opened);
    settle(300);
    EXPECT_EQ(panel->view()->LocationUrl(), server.url("/links"));
}

TEST_F(SidePanelNavigation, AFormPostStaysInThePanelWithItsData) {
    start();
    window->showInSidePanel(server.url("/form"), "Form", QString(), QString());
    ASSERT_TRUE(panelShows(server.url("/posted")));
    const qsizetype at = server.requests().lastIndexOf("/posted");
    ASSERT_GE(at, 0);
    EXPECT_EQ(server.bodies().at(at), "q=sea+shells");
    EXPECT_EQ(window->currentAddress(), server.url("/a"));
}

TEST_F(SidePanelNavigation, AFailedNavigationShowsTheErrorReferenceUntilTheNextOne) {
    const struct {
        const char* what;
        bool historyShown;  // else the panel is hidden before the failure
        int modeAfter;
    } cases[] = {
        {"the panel hidden", false, 0},
        {"the history in the panel", true, 2},
    };
    start();
    const QString failing = "http://127.0.0.1:1/";
    for (const auto& c : cases) {
        if (c.historyShown) {
            window->activateSideView(2);
            ASSERT_TRUE(waitFor([&] { return panel->showsHistory(); })) << c.what;
        } else {
            window->hideSidePanel();
        }
        window->navigate(failing);
        ASSERT_TRUE(waitFor([&] {
            return window->currentAddress().endsWith("#" + failing) && !window->web1()->Busy();
        })) << c.what;
        EXPECT_TRUE(window->chrome()->sidePanelVisible()) << c.what;
        EXPECT_EQ(panel->title(), "Error:Ref.:") << c.what;
        EXPECT_EQ(panel->subtitle(), failing) << c.what;
        EXPECT_EQ(panel->modeList()->currentIndex(), -1) << c.what;
        EXPECT_TRUE(panelShows(defaultPage())) << c.what;

        // The engine's own error page did not count: the next page brings the view back.
        ASSERT_TRUE(go(server.url("/b"))) << c.what;
        EXPECT_TRUE(waitFor([&] { return panel->modeList()->currentIndex() == c.modeAfter; }))
            << c.what;
        if (c.historyShown) {
            EXPECT_TRUE(waitFor([&] { return panel->showsHistory(); })) << c.what;
            EXPECT_EQ(panel->title(), "History") << c.what;
        } else {
            EXPECT_EQ(panel->title(), "DizUzar") << c.what;
        }
        EXPECT_TRUE(window->chrome()->sidePanelVisible()) << c.what;
    }
}

}  // namespace
