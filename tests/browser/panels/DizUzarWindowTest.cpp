// The side panel of a real window over pages of a local server: the history in the panel
// and its refreshes, the modes, the captions and widths, the settings it keeps, links that
// leave the panel, and pages in the panel that try to drive the browser.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "browser/commands/CommandDispatcher.h"
#include "browser/panels/DizUzar.h"
#include "browser/program/Module1.h"
#include "browser/program/WindowMessages.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cToolbar.h"
#include "tests/support/WebWindowFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

// When this command is carried out it puts up a message, so dialogs->messages() tells whether it
// ran.
const QString kCommand = QStringLiteral("tic:msg.display(owned)");

// Each test calls start() itself instead of finding a window ready after SetUp(), so that settings
// the window reads as it opens can be stored first, as SettingsAreKeptAndRestored does. After that
// a test drives the panel through the menu, the mode list, page commands or the window's own
// calls, and reads the result from the panel, the window chrome and the recorded dialogs.
class SidePanel : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page Alpha");
        server.page("/b", "Page Beta");
        server.page("/c", "Page Gamma");
        // The link is a 300 by 60 pixel block so that a click at a fixed point of the view, (40,
        // 30), is sure to land on it.
        server.page("/links", "Links",
                    "<a id=l href='/b' style='display:block;width:300px;height:60px'>beta</a>");
        server.page("/hostile", "Hostile", "<script>location.href='" + kCommand + "'</script>");
        // Here the page's script clicks a link, while /hostile sets the location directly; the
        // command reaches the panel's view by two different routes.
        server.page("/hostile-link", "Hostile",
                    "<a id=l href='" + kCommand +
                        "'>x</a><script>document.getElementById('l').click()</script>");
    }

    void start() {
        startWindow();
        panel = window->dizUzar();
        ASSERT_NE(panel, nullptr);
    }

    // Runs a menu item by its key, as if it had been chosen. Item numbers below 1 count as "no
    // such key" and fail with the key in the output.
    void fire(const QString& key) {
        tw::platform::cMenu* menu = window->menuObject();
        const int item = menu->indexOfKey(key);
        ASSERT_GT(item, 0) << key.toStdString();
        menu->fireClick(item);
    }

    // The panel's view has settled on an address that `accept` takes.
    bool panelShows(const std::function<bool(const QString&)>& accept) {
        // Both conditions must hold at once: a matching address is not enough while the view is
        // still loading.
        return waitFor(
            [&] { return accept(panel->view()->LocationUrl()) && !panel->view()->Busy(); });
    }

    // Reads the local file the panel's address points to. If it cannot be opened the text is
    // empty, so a check for a page title in it fails.
    QString shownFileText() {
        QFile f(QUrl(panel->shownAddress()).toLocalFile());
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }

    // Which page is the default depends on the connection at the moment of the call. The waits
    // below call it inside their condition and so don't rely on an earlier answer.
    QString defaultPage() {
        const Module1& m = module1();
        return m.libraryObject->IsConnected() ? m.webInfoPage2 : m.webInfoPage;
    }

    qint32 panelWidth() const { return window->chrome()->sidePanel().widthTwips(); }

    DizUzar* panel = nullptr;
};

// Matches only a part of the address, because the address of the history page changes with each
// refresh.
bool isHistoryPage(const QString& address) { return address.contains("/twt_hst"); }

}  // namespace

TEST_F(SidePanel, HistoryShowsAndFollowsVisitsAndTheHistoryMessage) {
    start();
    ASSERT_TRUE(go(server.url("/a")));
    ASSERT_TRUE(go(server.url("/b")));
    const qint32 width = panelWidth();

    fire("04History");
    ASSERT_TRUE(panelShows(isHistoryPage));
    EXPECT_TRUE(window->chrome()->sidePanelVisible());
    EXPECT_TRUE(window->tbrMain()->pressed("DizUzar"));
    EXPECT_EQ(panel->title(), "History");
    EXPECT_EQ(panel->subtitle(), "Tidewake History File");
    EXPECT_EQ(panel->modeList()->currentIndex(), 2);
    EXPECT_EQ(panelWidth(), width);
    EXPECT_TRUE(panel->showsHistory());
    QString text = shownFileText();
    // Newest first: Beta was visited after Alpha, so it must stand nearer the start of the file.
    EXPECT_LT(text.indexOf("Page Beta"), text.indexOf("Page Alpha"));
    EXPECT_GE(text.indexOf("Page Alpha"), 0);

    // A visit while the panel shows the history refreshes it.
    const QString before = panel->shownAddress();
    ASSERT_TRUE(go(server.url("/c")));
    // A new address is the sign that the history was written afresh; reading the file before it
    // changes could still give the old list.
    ASSERT_TRUE(waitFor([&] { return panel->shownAddress() != before; }));
    EXPECT_TRUE(shownFileText().contains("Page Gamma"));

    // Another window cleared the history: the panel reloads.
    const QString cleared = panel->shownAddress();
    ASSERT_TRUE(QFile::remove(module1().historyFile) || true);
    WindowMessages::broadcastHistory();
    ASSERT_TRUE(waitFor([&] { return panel->shownAddress() != cleared; }));
    EXPECT_TRUE(shownFileText().contains("There are presently no History links."));

    // Once the panel shows another page, visits leave it alone.
    fire("08BookMarks");
    // There is no wait here: the panel must stop counting as showing the history within the menu
    // click itself, or the next visit could bring the history back over the bookmarks.
    EXPECT_FALSE(panel->showsHistory());
    const QString bookmarks = panel->shownAddress();
    ASSERT_TRUE(go(server.url("/a")));
    EXPECT_EQ(panel->shownAddress(), bookmarks);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(SidePanel, HistoryIsNotShownInTheaterMode) {
    start();
    window->chrome()->setWindowMode(true, 2);
    ASSERT_TRUE(window->chrome()->theater());
    window->showHistory();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "History is not available in Theater mode.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III");
    EXPECT_FALSE(panel->showsHistory());
    window->chrome()->setWindowMode(true, 2);
}

TEST_F(SidePanel, ModesCaptionsAndWidths) {
    start();
    // The window's inner width in twips, the unit of panelWidth(). Half of it is taken with
    // integer division: 15015 twips would give 7507.
    const qint32 inner = qRound(window->centralWidget()->width() * window->twipsPerPixel());

    fire("08BookMarks");
    ASSERT_TRUE(panelShows([](const QString& a) { return a.contains("/twt_bmk"); }));
    EXPECT_EQ(panel->title(), "BookMarks");
    EXPECT_TRUE(panel->subtitle().startsWith("Bookmarks for: "));
    EXPECT_EQ(panelWidth(), 4425);
    EXPECT_EQ(panel->modeList()->currentIndex(), 1);

    // Compare: cancelled changes nothing; an answer shows it at half the width.
    dialogs->answerText(QString());
    fire("08Compare");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "Please enter the URL for the page or folder of the "
              "second browser");
    EXPECT_EQ(dialogs->messages()[0].title, "Compare to URL?");
    EXPECT_EQ(panel->title(), "BookMarks");
    EXPECT_EQ(panelWidth(), 4425);
    // The blanks around the answer must be gone from both the loaded address and the subtitle.
    dialogs->answerText("  " + server.url("/c") + " ");
    fire("08Compare");
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/c"); }));
    EXPECT_EQ(panel->title(), "Compare");
    EXPECT_EQ(panel->subtitle(), server.url("/c"));
    EXPECT_EQ(panelWidth(), inner / 2);

    // The start page: the default page the connection state calls for, width kept.
    panel->modeList()->setCurrentIndex(0);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == defaultPage(); }));
    EXPECT_EQ(panel->title(), "DizUzar");
    EXPECT_EQ(panel->subtitle(), "@TidewakeIII::: :   :. . .");
    EXPECT_EQ(panelWidth(), inner / 2);

    // Commands of pages and the address box.
    runInternalCommand("ticsurfto:" + server.url("/a"), *window);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/a"); }));
    EXPECT_EQ(panel->title(), server.url("/a"));
    EXPECT_EQ(panelWidth(), 7600);
    runInternalCommand("tic:nav.side(" + server.url("/b") + ")", *window);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/b"); }));
    EXPECT_EQ(panel->title(), "Web Info");
    // Gives the bare names below a page of this server to start from: "c" must come out as /c and
    // "b" as /b.
    ASSERT_TRUE(go(server.url("/a")));
    runInternalCommand("tic:nav.winfo(c)", *window);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/c"); }));
    // The panel was 7600 wide before this command, so 4425 shows that the command sets the width
    // and doesn't just keep it.
    EXPECT_EQ(panelWidth(), 4425);
    runInternalCommand("ticwebinfo:b", *window);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/b"); }));
    EXPECT_EQ(panel->title(), "Web Comments");
    EXPECT_EQ(panelWidth(), 7600);
    runInternalCommand("tic:winfo.activate(2)", *window);
    ASSERT_TRUE(panelShows(isHistoryPage));
    runInternalCommand("tic:hide.side", *window);
    EXPECT_FALSE(window->chrome()->sidePanelVisible());
    EXPECT_FALSE(window->tbrMain()->pressed("DizUzar"));
    // The two messages are the Compare prompts, the cancelled one and the answered one; no later
    // command may add another.
    EXPECT_TRUE(dialogs->messages().size() == 2);
}

TEST_F(SidePanel, SettingsAreKeptAndRestored) {
    // Stored before start(), since the window takes them up as it opens.
    setNumber(kDefaultUser, "DizUzar Last Width", 500);
    setNumber(kDefaultUser, "DizUzar Visible", 1);
    start();
    EXPECT_TRUE(window->chrome()->sidePanelVisible());
    // The stored 500 is too narrow and is raised to 1000; after the close below, 1000 is also what
    // the settings hold.
    EXPECT_EQ(panelWidth(), 1000);
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == defaultPage(); }));
    EXPECT_EQ(panel->title(), "DizUzar");

    // The online default page is not loaded again; any other address is.
    if (defaultPage() == module1().webInfoPage2) {
        const int loads = server.requests().size();
        window->showInSidePanel(module1().webInfoPage2, "DizUzar", QString(), QString());
        // Checked at once, before a load could finish unnoticed; the request count shows that the
        // server was not asked either.
        EXPECT_FALSE(panel->view()->Busy());
        EXPECT_EQ(server.requests().size(), loads);
    }

    // Found by object name, so renaming the button in the panel breaks this line.
    panel->findChild<QPushButton*>("cmdWebInfoClose")->click();
    EXPECT_FALSE(window->chrome()->sidePanelVisible());
    EXPECT_EQ(number(kDefaultUser, "DizUzar Visible"), 0);
    EXPECT_EQ(number(kDefaultUser, "DizUzar Last Width"), 1000);

    window->tbrMain()->press("DizUzar");
    EXPECT_TRUE(window->chrome()->sidePanelVisible());
    // The setting is written as the panel opens or closes, not when the window goes away.
    EXPECT_EQ(number(kDefaultUser, "DizUzar Visible"), 1);
}

TEST_F(SidePanel, LinksOpenInTheMainViewAndStatusTexts) {
    start();
    ASSERT_TRUE(go(server.url("/a")));
    window->showInSidePanel(server.url("/links"), "Links", QString(), QString());
    ASSERT_TRUE(panelShows([&](const QString& a) { return a == server.url("/links"); }));
    // The user's own click; clicks before the page takes input are lost, so click again.
    QWidget* input = panel->view()->view()->focusProxy();
    ASSERT_NE(input, nullptr);
    bool opened = false;
    for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(40, 30));
        opened = waitFor([&] { return window->currentAddress() == server.url("/b"); }, 3000);
    }
    ASSERT_TRUE(opened);
    // Leaves time for the panel to follow the link as well, if it were going to; checked at once,
    // its address could still be the old one.
    settle(300);
    EXPECT_EQ(panel->view()->LocationUrl(), server.url("/links"));

    // The signal is emitted by hand in place of the mouse resting on a link. A command is shown as
    // readable text, and "DONE" brings back the resting text.
    emit panel->view()->StatusTextChange("tic:winfo.activate(3)");
    EXPECT_EQ(window->statusPanelText(2), "View Instructions");
    emit panel->view()->StatusTextChange("DONE");
    EXPECT_EQ(window->statusPanelText(2), "Tidewake Browser");
}

TEST_F(SidePanel, PagesInThePanelCannotDriveTheBrowser) {
    start();
    for (const char* path : {"/hostile", "/hostile-link"}) {
        window->showInSidePanel(server.url(path), "Hostile", QString(), QString());
        // That nothing happens cannot be waited for, so each page gets a full second to run its
        // script.
        settle(1000);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << path;
        dialogs->clear();
    }
    // The same command from a library page in the panel is carried out.
    window->showInSidePanel("res://tw30plus.dll/gohome.htm", "Home", QString(), QString());
    // The script must run in the settled library page, because the page the command comes from
    // decides whether it is carried out.
    ASSERT_TRUE(panelShows([](const QString& a) { return a == "res://tw30plus.dll/gohome.htm"; }));
    panel->view()->page()->runJavaScript("location.href='" + kCommand + "'");
    EXPECT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
}
