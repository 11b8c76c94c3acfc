// Hostile pages against the real window: every way a document can steer a window toward an
// internal command, the window object, and addresses that would leave for other programs.
// Each hostile route must end with no command carried out and no question asked.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "browser/program/Module1.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

// Takes what would be handed to the desktop's programs.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

const QString kCommand = QStringLiteral("tic:msg.display(owned)");

class HostilePages : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        const QString go = "location.href='" + kCommand + "'";
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/href", "Hostile", "<script>" + go + "</script>");
        server.page("/replace", "Hostile", "<script>location.replace('" + kCommand + "')</script>");
        server.page("/link", "Hostile",
                    "<a id=l href='" + kCommand +
                        "'>x</a><script>document.getElementById('l').click()</script>");
        server.page("/form", "Hostile",
                    "<form id=f method=get action='" + kCommand +
                        "'></form><script>document.getElementById('f').submit()</script>");
        server.page("/refresh", "Hostile",
                    "<meta http-equiv='refresh' content='0;url=" + kCommand + "'>");
        server.page("/framed", "Frame", "<script>top.location.href='" + kCommand + "'</script>");
        server.page("/frame-top", "Hostile", "<iframe src='/framed'></iframe>");
        server.page("/opener", "Hostile",
                    "<script>window.w = window.open('/b', '_blank');</script>");
        server.page("/child", "Child",
                    "<script>setTimeout(function(){opener." + go + "}, 100)</script>");
        server.page("/opens-child", "Hostile", "<script>window.open('/child', '_blank');</script>");
        server.page("/later", "Hostile",
                    "<script>setTimeout(function(){" + go + "}, 700)</script>");
        server.redirect("/redirect", kCommand.toUtf8());
        server.page("/mail", "Hostile",
                    "<script>location.href='mailto:someone@example.com'</script>");
        server.page("/mail-link", "Mail",
                    "<a href='mailto:someone@example.com' "
                    "style='position:fixed;left:0;top:0;width:100%;height:100%'>"
                    "write</a>");
        server.page("/ftp-link", "Files",
                    "<a href='ftp://files.example/pub/' "
                    "style='position:fixed;left:0;top:0;width:100%;height:100%'>files</a>");
        // Looks for the window object while a navigation to the product site is pending.
        server.page("/probe", "Hostile",
                    "<script>setInterval(function(){ if ((typeof qt !== 'undefined' && "
                    "qt.webChannelTransport) ||"
                    " typeof window.external.addbookmark === 'function') fetch('/leak'); }, 2);"
                    "setTimeout(function(){ location.href='https://www.tidewake.example/'; }, "
                    "50);</script>");
        startWindow();
        QDesktopServices::setUrlHandler("mailto", &desktop, "open");
        QDesktopServices::setUrlHandler("ftp", &desktop, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("ftp");
        WebWindowFixture::TearDown();
    }

    QVariant evaluate(const QString& script) {
        bool done = false;
        QVariant result;
        window->web1()->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        waitFor([&] { return done; });
        return result;
    }
    // The web channel's transport, as a page script would look for it.
    bool hasTransport() {
        return evaluate("typeof qt !== 'undefined' && !!qt.webChannelTransport").toBool();
    }

    frmBrowser* secondWindow() {
        if (!waitFor([] { return frmBrowser::loadedWindows().size() == 2; })) return nullptr;
        return frmBrowser::loadedWindows().back();
    }

    DesktopRecorder desktop;
};

}  // namespace

TEST_F(HostilePages, NoRouteOfAPageRunsACommand) {
    const char* const ownWindow[] = {"/href",    "/replace",   "/link",    "/form",
                                     "/refresh", "/frame-top", "/redirect"};
    for (const char* path : ownWindow) {
        window->navigate(server.url(path));
        settle(900);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << path;
        dialogs->clear();
    }

    // A library page's link that leads through a redirect.
    ASSERT_TRUE(go("res://tw30plus.dll/gohome.htm"));
    window->web1()->page()->runJavaScript("location.href='" + server.url("/redirect") + "'");
    settle(900);
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // A typed script address, then the page's own command: the typed one counts once.
    window->navigate(server.url("/later"));
    window->navigate("javascript:void(0)");
    settle(1500);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(HostilePages, OtherWindowsCannotSteerATrustedPageIntoACommand) {
    module1().allowPopups = true;
    // The page keeps a handle on a window it opened, which then shows a library page.
    ASSERT_TRUE(go(server.url("/opener")));
    frmBrowser* opened = secondWindow();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(waitFor([&] { return opened->currentAddress() == server.url("/b"); }));
    opened->navigate("res://tw30plus.dll/gohome.htm");
    ASSERT_TRUE(waitFor([&] {
        return opened->currentAddress() == "res://tw30plus.dll/gohome.htm" &&
               !opened->web1()->Busy();
    }));
    window->web1()->page()->runJavaScript("window.w.location.href='" + kCommand + "'");
    settle(1200);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(opened->currentAddress(), "res://tw30plus.dll/gohome.htm");
    opened->close();
    ASSERT_TRUE(waitFor([] { return frmBrowser::loadedWindows().size() == 1; }));

    // A window the page opened steers its opener, which shows a library page by then.
    ASSERT_TRUE(go(server.url("/opens-child")));
    window->navigate("res://tw30plus.dll/gohome.htm");
    ASSERT_NE(secondWindow(), nullptr);
    settle(1200);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(HostilePages, TheUserAndTheLibraryPagesStillRunCommands) {
    struct Case {
        const char* how;
        std::function<void()> start;
        QString expected;
    };
    const Case cases[] = {
        {"typed", [&] { window->navigate("tic:test"); }, "test ok"},
        {"library page script",
         [&] { window->web1()->page()->runJavaScript("location.href='tic:msg.display(Script)'"); },
         "script"},
        {"library page link",
         [&] {
             window->web1()->page()->runJavaScript(
                 "var a = document.createElement('a'); a.href = 'tic:msg.display(Link)';"
                 "document.body.appendChild(a); a.click();");
         },
         "link"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(go("res://tw30plus.dll/gohome.htm"));
        dialogs->clear();
        c.start();
        ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); })) << c.how;
        EXPECT_EQ(dialogs->messages().front().text, c.expected) << c.how;
        EXPECT_EQ(window->currentAddress(), "res://tw30plus.dll/gohome.htm") << c.how;
    }
}

TEST_F(HostilePages, TheWindowObjectOnlyInCommittedTrustedDocuments) {
    QStringList asked;
    QObject::connect(window->web1(), &tw::platform::cBrowser::ExternalCommand, window,
                     [&](const QString& command, const QString& a, const QString& b) {
                         asked << command + ' ' + a + ' ' + b;
                     });
    const QString hasExternal = "typeof window.external.addbookmark === 'function'";

    ASSERT_TRUE(go("res://tw30plus.dll/gohome.htm"));
    EXPECT_TRUE(evaluate(hasExternal).toBool());
    EXPECT_FALSE(hasTransport());
    evaluate(
        "external.addbookmark('javascript:alert(1)', 'Script'); external.addbookmark('tic:test', "
        "'Command');"
        "external.addbookmark('http://x.example/', 'X'); 1");
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }));
    settle(300);
    EXPECT_EQ(asked, QStringList{"addbookmark http://x.example/ X"});

    // An ordinary page has neither, and forging the document event gets it nowhere.
    asked.clear();
    ASSERT_TRUE(go(server.url("/a")));
    EXPECT_FALSE(evaluate(hasExternal).toBool());
    EXPECT_FALSE(hasTransport());
    evaluate(
        "document.dispatchEvent(new CustomEvent('tidewake-external', {detail: JSON.stringify("
        "{name: 'addbookmark', args: ['http://evil.example/', 'E']})})); 1");
    settle(500);
    EXPECT_TRUE(asked.isEmpty());

    // The page on show keeps probing while the product site is on its way.
    window->navigate(server.url("/probe"));
    settle(2500);
    EXPECT_FALSE(server.requests().contains("/leak")) << server.requests().join(' ').toStdString();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(HostilePages, AddressesForOtherProgramsAreAskedFirst) {
    // The user's click on a mail link, as the view receives it.
    auto clickLink = [&](const QString& query, const char* page = "/mail-link") {
        ASSERT_TRUE(go(server.url(page) + query));
        // A click before the page's first frame is drawn falls on nothing.
        ASSERT_TRUE(waitFor([&] {
            return evaluate(
                       "var e = document.elementFromPoint(innerWidth / 2, innerHeight / 2);"
                       "!!e && e.tagName == 'A'")
                .toBool();
        }));
        settle(100);
        QWidget* surface = window->web1()->view()->focusProxy();
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    };

    // No program on this desktop takes the address: nothing to ask, nothing handed over.
    clickLink("?none");
    settle(900);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());

    // With a mail program set, the user is asked and it is named.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(data + "/applications");
    QDir().mkpath(config);
    QFile entry(data + "/applications/testmail.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(
        "[Desktop Entry]\nType=Application\nName=Test Mail\nExec=true "
        "%u\nMimeType=x-scheme-handler/mailto;x-scheme-handler/ftp;\n");
    entry.close();
    QFile apps(config + "/mimeapps.list");
    ASSERT_TRUE(apps.open(QIODevice::WriteOnly));
    apps.write(
        "[Default Applications]\nx-scheme-handler/mailto=testmail.desktop\n"
        "x-scheme-handler/ftp=testmail.desktop\n");
    apps.close();

    for (int answer : {tw::platform::vbNo, tw::platform::vbYes}) {
        dialogs->clear();
        dialogs->answer(answer);
        clickLink("?" + QString::number(answer));
        ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); })) << answer;
        EXPECT_TRUE(dialogs->messages().front().text.contains("Test Mail"));
        EXPECT_TRUE(dialogs->messages().front().text.contains("mailto:someone@example.com"));
        settle(500);
    }
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.front(), QUrl("mailto:someone@example.com"));

    // The engine no longer loads ftp itself: it is another program's, and asked like one.
    dialogs->clear();
    dialogs->answer(tw::platform::vbNo);
    clickLink("", "/ftp-link");
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    EXPECT_TRUE(dialogs->messages().front().text.contains("ftp://files.example/pub/"));
    settle(500);
    ASSERT_EQ(desktop.opened.size(), 1);

    // A page's own script, without the user's click, hands nothing over and asks nothing.
    dialogs->clear();
    window->navigate(server.url("/mail"));
    settle(900);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(desktop.opened.size(), 1);
}

#include "HostilePageTest.moc"
