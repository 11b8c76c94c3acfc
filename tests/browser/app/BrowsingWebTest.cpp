// Navigation with real pages from a local server: events, captions, page lists, error
// pages, pop-ups, and which pages may run internal commands.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QWebEnginePage>

#include "browser/app/frmBrowser.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryRecord.h"
#include "browser/program/IconList.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cToolbar.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::platform::cBrowser;

namespace {
// Drives a real browser window against a local HTTP server and checks what the window shows,
// records and asks afterwards. The routes are registered before startWindow(), and the tests then
// load pages through go(), navigate() or script run in the page. Loading is asynchronous, so
// expected results are polled with waitFor(), while settle() gives something unwanted time to
// happen before its absence is checked. Commands, downloads and questions show up in the shared
// dialogs recorder, and Module1 holds program-wide switches that some tests change.
class BrowsingWeb : public WebWindowFixture {
protected:
    void SetUp() override {
        // Names StartupFixture directly, so a SetUp of WebWindowFixture is bypassed and this
        // method decides when the window starts.
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/c", "Page C");
        server.page("/d", "Page D");
        // The empty title exercises the fallbacks: the caption becomes plain "Tidewake Browser"
        // and the page list says "untitled".
        server.page("/untitled", "");
        // The script opens its window while the page loads, with no click behind it, so the
        // window's own pop-up rules decide.
        server.page("/popup", "Opener", "<script>window.open('/b', '_blank');</script>");
        server.page("/hostile", "Hostile",
                    "<script>location.href='tic:msg.display(owned)';</script>");
        server.route("/missing", {404, "text/html", "<html><body>nothing</body></html>"});
        server.route("/broken", {500, "text/html", "<html><body>boom</body></html>"});
        server.route("/forbidden", {403, "text/html", "<html><body>no</body></html>"});
        server.route("/teapot", {418, "text/html", ""});
        // A browser engine does not display this content type, so visiting the address becomes a
        // download.
        server.route("/file.bin", {200, "application/octet-stream", QByteArray(64, 'x')});
        server.page("/find/search/search/SearchResults", "Results");
        startWindow();
    }
};
}  // namespace

// Follows one list through all its moves: five visits reach position 5, Back twice gives 3, and a
// new page then lands at 6. The checks build on each other, so adding or removing a visit shifts
// the later numbers.
TEST_F(BrowsingWeb, CaptionsAndTheBackForwardLists) {
    ASSERT_TRUE(go(server.url("/a")));
    EXPECT_TRUE(waitFor([&] { return window->windowTitle() == "Page A - Tidewake Browser"; }));
    EXPECT_EQ(window->cboAddress()->currentText(), server.url("/a"));
    // Whatever was in the box, after the visit it shows the top entry of its list.
    window->navigate(server.url("/b"));
    // Typed while /b is still loading, so that the finished visit has something to overwrite.
    window->cboAddress()->setEditText("half typed");
    ASSERT_TRUE(waitFor([&] { return window->cboAddress()->itemText(0) == server.url("/b"); }));
    EXPECT_EQ(window->cboAddress()->currentText(), server.url("/b"));
    // The new top entry can appear before the view has finished. Waiting for idle keeps the next
    // go() from interrupting this load.
    ASSERT_TRUE(waitFor([&] { return !window->web1()->Busy(); }));
    ASSERT_TRUE(go(server.url("/c")));
    ASSERT_TRUE(go(server.url("/untitled")));
    EXPECT_TRUE(waitFor([&] { return window->windowTitle() == "Tidewake Browser"; }));

    // Kept as a reference and read again after later navigation, so backForward() has to return
    // the window's own list and not a copy.
    const BackForwardList& list = window->backForward();
    // Positions count from 1, so entry(5) is the page on show and the Back tooltip names entry 4,
    // Page C.
    EXPECT_EQ(list.position(), 5);  // go-home, a, b, c, untitled
    EXPECT_EQ(list.entry(5).title, "untitled");
    EXPECT_EQ(window->tbrMain()->tooltip("Back"), "Back to: Page C");

    // Back twice with the button: the position moves, the pages ahead stay.
    window->tbrMain()->press("Back");
    // The second press must wait for this, or it could arrive while the first move is still under
    // way.
    ASSERT_TRUE(waitFor([&] { return window->backForward().position() == 4; }));
    window->tbrMain()->press("Back");
    ASSERT_TRUE(waitFor([&] { return window->backForward().position() == 3; }));
    EXPECT_EQ(window->currentAddress(), server.url("/b"));
    // From position 3, entries 4 (Page C) and 5 (untitled) lie ahead; the Forward tooltip names
    // the nearer one.
    ASSERT_EQ(list.forwardPart().size(), 2);
    EXPECT_EQ(window->tbrMain()->tooltip("Forward"), "Forward to: Page C");
    EXPECT_TRUE(window->tbrMain()->enabled("Forward"));

    // A new page goes after the last filled entry.
    ASSERT_TRUE(go(server.url("/d")));
    // With position 3 and five filled entries, /d becomes entry 6 instead of replacing entry 4, so
    // going back first does not discard Page C.
    EXPECT_EQ(list.position(), 6);
    EXPECT_EQ(list.entry(4).title, "Page C");
    EXPECT_EQ(window->recentPages().entries().front().title, "Page D");

    // Each visited page is in the history once, with its visits; the library's pages are not.
    QByteArray bytes;
    ASSERT_TRUE(HistoryFile::readAll(module1().historyFile, bytes));
    QMap<QString, qint32> visits;
    // The file is a row of fixed-size records. The bound leaves out an incomplete tail: two and a
    // half records' worth of bytes gives two passes.
    for (qsizetype at = 0; at + HistoryRecord::kSize <= bytes.size(); at += HistoryRecord::kSize) {
        const char* record = bytes.constData() + at;
        if (HistoryRecord::isHeader(record) || HistoryRecord::isBlank(record)) continue;
        // An address not seen before starts at 0, because QMap inserts a zero value on first
        // access.
        visits[HistoryRecord::urlOf(record)] += HistoryRecord::visitsOf(record);
    }
    // /b was reached once by address and once by the second Back, so returning through the list
    // counts as a visit too.
    EXPECT_EQ(visits.value(server.url("/b")), 2);
    EXPECT_EQ(visits.value(server.url("/d")), 1);
    for (const QString& url : visits.keys())
        EXPECT_FALSE(url.startsWith("res:")) << url.toStdString();
}

// Writes signals of different kinds into one list, so that their order relative to each other can
// be compared by index.
TEST_F(BrowsingWeb, NavigationEventsComeInOrder) {
    QStringList events;
    // Context object for the connections below. It is declared after the list and so destroyed
    // before it, which disconnects the lambdas while the list they capture by reference still
    // exists.
    QObject guard;
    cBrowser* view = window->web1();
    QObject::connect(view, &cBrowser::BeforeNavigate2, &guard,
                     [&](const QString& a, bool&) { events << "before " + a; });
    QObject::connect(view, &cBrowser::DownloadBegin, &guard, [&] { events << "download-begin"; });
    QObject::connect(view, &cBrowser::NavigateComplete2, &guard,
                     [&](const QString& a) { events << "navigate " + a; });
    QObject::connect(view, &cBrowser::DocumentComplete, &guard, [&](const QString& a, bool top) {
        events << QString("document %1 %2").arg(a).arg(top);
    });
    // A progress of -1 marks the end of loading; other values are ignored, as their number and
    // size are not part of the order under test.
    QObject::connect(view, &cBrowser::ProgressChange, &guard, [&](int p, int) {
        if (p == -1) events << "done";
    });
    ASSERT_TRUE(go(server.url("/a")));
    const QString a = server.url("/a");
    const auto at = [&](const QString& e) { return events.indexOf(e); };
    // indexOf() gives -1 for a missing event, which would pass a less-than check. Once the first
    // event is known to be at 0 or later, each strict comparison below also proves that its
    // right-hand event occurred.
    ASSERT_GE(at("before " + a), 0) << events.join(", ").toStdString();
    EXPECT_LT(at("before " + a), at("download-begin"));
    EXPECT_LT(at("download-begin"), at("navigate " + a));
    EXPECT_LT(at("navigate " + a), at("document " + a + " 1"));
    // Takes the last "done", since an earlier one would not show that loading ended after the
    // document was complete.
    EXPECT_LT(at("document " + a + " 1"), events.lastIndexOf("done"));
    EXPECT_EQ(window->statusPanelText(2).isEmpty(), false);
    EXPECT_EQ(window->addressLabel(), "Location:");
}

// Checks that a failed visit shows the library's error page while the failed address stays
// available in three places: after the "#", in lastFailedUrl() and in the page list.
TEST_F(BrowsingWeb, ErrorPagesCarryTheFailedAddress) {
    struct Case {
        QString address;
        QString page;
    };
    // Statuses 404, 500 and 403 have pages of their own. 418 and an address where no connection
    // succeeds share navcancl.htm, and a name that cannot be resolved gets dnserror.htm.
    const Case cases[] = {
        {server.url("/missing"), "http_404.htm"},
        {server.url("/broken"), "http_500.htm"},
        {server.url("/forbidden"), "http_403.htm"},
        {server.url("/teapot"), "navcancl.htm"},
        {"http://127.0.0.1:1/", "navcancl.htm"},
        {"http://no-such-host.invalid/", "dnserror.htm"},
    };
    for (const Case& c : cases) {
        window->navigate(c.address);
        const QString expected = "res://tw30plus.dll/" + c.page + "#" + c.address;
        // Also waits for the view to be idle, so the next case does not start on top of an
        // unfinished error page.
        EXPECT_TRUE(waitFor([&] {
            return window->currentAddress() == expected && !window->web1()->Busy();
        })) << c.address.toStdString()
            << " showed " << window->currentAddress().toStdString();
        EXPECT_EQ(window->lastFailedUrl(), c.address);
        // The page list records the address that failed, not the error page.
        EXPECT_TRUE(waitFor([&] {
            // Position 0 would mean that no entry exists yet, so entry() is not asked until the
            // position is positive.
            const int pos = window->backForward().position();
            return pos > 0 && window->backForward().entry(pos).address == c.address;
        })) << c.address.toStdString();
    }
}

// Loads the same opener three times: refused, let through once by userNewWindow, then refused
// again.
TEST_F(BrowsingWeb, PopupsRefusedUnlessTheUserAskedOnce) {
    // Changes both the stored setting and the value in memory, because the window is already
    // running by now.
    setNumber(kDefaultUser, "Allow Popups", 0);
    module1().allowPopups = false;
    ASSERT_TRUE(go(server.url("/popup")));
    settle(800);
    EXPECT_EQ(frmBrowser::loadedWindows().size(), 1);

    window->userNewWindow = true;
    // The query makes this a different address from the page on show, so the opener loads afresh
    // and its script runs again.
    ASSERT_TRUE(go(server.url("/popup") + "?again"));
    ASSERT_TRUE(waitFor([] { return frmBrowser::loadedWindows().size() == 2; }));
    frmBrowser* popup = frmBrowser::loadedWindows().back();
    EXPECT_TRUE(
        waitFor([&] { return popup->isVisible() && popup->currentAddress() == server.url("/b"); }));
    // Two browser windows but three handles: the window list holds one entry that loadedWindows()
    // does not count.
    EXPECT_EQ(module1().windowList.handles().size(), 3);
    EXPECT_FALSE(window->userNewWindow);
    // The allowance was used up.
    ASSERT_TRUE(go(server.url("/popup") + "?third"));
    settle(800);
    EXPECT_EQ(frmBrowser::loadedWindows().size(), 2);
}

// Whatever a new window's first address does, the window shows and counts as open.
TEST_F(BrowsingWeb, NewWindowsShowWhateverTheirFirstAddressDoes) {
    module1().allowPopups = true;
    ASSERT_TRUE(go(server.url("/a")));
    // None of these ends in an ordinary page: an error status without a body, a download and an
    // internal command.
    const char* const firstAddresses[] = {"/teapot", "/file.bin", "tic:msg.display(x)"};
    for (const char* first : firstAddresses) {
        // Runs inside Page A, so the two paths starting with "/" resolve against the local server.
        window->web1()->page()->runJavaScript(
            QStringLiteral("window.open('%1', '_blank')").arg(first));
        ASSERT_TRUE(waitFor([] { return frmBrowser::loadedWindows().size() == 2; })) << first;
        frmBrowser* opened = frmBrowser::loadedWindows().back();
        EXPECT_TRUE(waitFor([&] { return opened->isVisible(); })) << first;
        // A window closed before its download's answer came takes the download with it.
        if (QLatin1String(first) == QLatin1String("/file.bin")) {
            EXPECT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
        }
        opened->close();
        // The old window must be gone before the next round, whose wait for two windows would
        // otherwise be met by it.
        ASSERT_TRUE(waitFor([] { return frmBrowser::loadedWindows().size() == 1; })) << first;
    }
    // The file is offered for saving; nothing else is asked.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().front().kind, "save");
}

TEST_F(BrowsingWeb, CommandsRunOnlyFromTrustedPages) {
    ASSERT_TRUE(go(server.url("/hostile")));
    settle(800);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().front().text.toStdString();
    // The refused command leaves the page where it was, with no error page in its place.
    EXPECT_EQ(window->currentAddress(), server.url("/hostile"));

    // The same script on the library's own page is carried out.
    ASSERT_TRUE(go("res://tw30plus.dll/gohome.htm"));
    window->web1()->page()->runJavaScript("location.href='tic:msg.display(Hello)';");
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    EXPECT_EQ(dialogs->messages().front().text, "hello");
    EXPECT_EQ(dialogs->messages().front().title,
              "Tidewake III:''This page asked me to display this message''");
    EXPECT_EQ(window->currentAddress(), "res://tw30plus.dll/gohome.htm");
}

// Covers what Enter does with four kinds of text: a lone "?", a search query, an internal command
// and an "about:" address.
TEST_F(BrowsingWeb, AddressBoxSearchModeLastsOneQuery) {
    window->cboAddress()->setEditText("?");
    // 13 is the Enter key. With just "?" in the box it switches the mode and empties the box
    // instead of navigating.
    window->cboAddress_KeyPress(13);
    EXPECT_EQ(window->cboMode()->currentText(), "Search Mode");
    EXPECT_EQ(window->cboAddress()->currentText(), "");
    EXPECT_EQ(window->addressLabel(), ">>Search:");
    window->cboAddress()->setEditText("tides & moon");
    window->cboAddress_KeyPress(13);
    ASSERT_TRUE(waitFor([&] {
        return window->windowTitle().startsWith("Tidewake Browser:  --=Search Engine=--");
    }));
    // The "&" in the typed text has to arrive as %26; sent raw, it would end the searchQuery
    // parameter after "tides ".
    EXPECT_TRUE(
        server.requests().join(' ').contains("e.searchQuery=tides%20%26%20moon&e.searchIdx=0"))
        << server.requests().join(' ').toStdString();
    EXPECT_EQ(window->cboMode()->currentText(), "Url Mode");

    // Typed commands run; "about:" goes nowhere.
    window->cboAddress()->setEditText("tic:version");
    window->cboAddress_KeyPress(13);
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    EXPECT_EQ(dialogs->messages().front().text, "Tidewake Internal Commands\nVersion1.1");
    const QString shown = window->currentAddress();
    window->cboAddress()->setEditText("about:blank");
    window->cboAddress_KeyPress(13);
    // The headline timer shares the panel, so it is read at once.
    EXPECT_EQ(window->statusPanelText(2), "Tell me about:blank");
    // Leaves time for a navigation to show itself before the address is compared with the one
    // saved above.
    settle(300);
    EXPECT_EQ(window->currentAddress(), shown);
}

TEST_F(BrowsingWeb, PicturesFollowThePageState) {
    // Converts both pictures to one format, so that a difference in storage does not count as a
    // difference in content. A null expected picture never matches, which keeps two empty pictures
    // from passing.
    auto same = [](const QPixmap& a, const QPixmap& b) {
        return !b.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                                  b.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    auto icon = [&] { return window->windowIcon().pixmap(16, 16); };
    window->goingTo();
    EXPECT_TRUE(same(icon(), IconList::picture(IconList::Navigating)));
    window->atRest();
    EXPECT_TRUE(same(icon(), IconList::picture(IconList::AtRest)));
    // Sets the navigating picture again, so the at-rest picture found after the visit must come
    // from the visit and not from the earlier atRest().
    window->goingTo();
    ASSERT_TRUE(go(server.url("/a")));
    EXPECT_TRUE(same(icon(), IconList::picture(IconList::AtRest)));

    const auto* indicator = window->findChild<QLabel*>("Indicator");
    const auto* picture = window->findChild<QLabel*>("IndicatorPicture");
    ASSERT_TRUE(indicator && picture);
    // Whether the machine is online is not under the test's control, so the label's text decides
    // which picture must accompany it.
    const bool online = indicator->text() == " Computer Online ";
    EXPECT_TRUE(
        same(picture->pixmap(), IconList::picture(online ? IconList::Online : IconList::Offline)));
    for (int i : {1, 2, 4, 6, 8, 9, 10, 11}) EXPECT_FALSE(IconList::picture(i).isNull()) << i;
    // 0 and 12 lie just outside the numbers checked above and give a null picture.
    EXPECT_TRUE(IconList::picture(0).isNull());
    EXPECT_TRUE(IconList::picture(12).isNull());
}
