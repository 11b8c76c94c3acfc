// The download-control boxes against real pages: after OK with one box touched, a page's
// script and an iframe behave as the boxes show, and the stored value keeps the rest.
#include <QTreeWidget>

#include "browser/dialogs/frmOptions.h"
#include "browser/program/Module1.h"
#include "platform/webview/EngineFlags.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::platform::EngineFlags;

namespace {

// Serves the pages on which a flag can be seen at work: /script, whose title changes only when its
// script runs, and /frames, whose iframe costs a request for /inner only when frames are shown.
// The download flags are stored as -1, never set, before the window starts.
class DownloadControlPages : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setNumber(kDefaultUser, "Download Ctrl", -1);
        server.route("/script", {200, "text/html; charset=utf-8",
                                 "<html><head><title>Before</title></head><body>"
                                 "<script>document.title = 'Script ran';</script></body></html>"});
        server.route("/frames", {200, "text/html; charset=utf-8",
                                 "<html><head><title>Frames</title></head><body>"
                                 "<iframe src=\"/inner\"></iframe></body></html>"});
        server.page("/inner", "Inner");
        startWindow();
    }

    // The request list keeps growing through the test, so a caller compares this count with an
    // earlier one instead of expecting a fixed number.
    int innerRequests() const { return int(server.requests().count("/inner")); }
};

}  // namespace

TEST_F(DownloadControlPages, ScriptsAndFramesFollowTheBoxes) {
    struct Row {
        const char* box;  // nullptr: OK with nothing touched
        Qt::CheckState state;
        qint32 stored;
        bool scriptsRun;
        bool framesShown = true;
    };
    // The defaults come to 16 | 32 | 64 = 112, so the explicit values are 96 without pictures, 368
    // without Java, 240 without scripts and 4208 without frames. A row whose box already has the
    // wanted state leaves -1 in place.
    const Row rows[] = {
        {nullptr, Qt::Checked, -1, true},
        // Shown unticked under the defaults: unticking it again changes nothing.
        {"Don't display frames", Qt::Unchecked, -1, true},
        {"Do not run any scripts", Qt::Unchecked, -1, true},
        {"Show pictures", Qt::Unchecked, EngineFlags::kDefaults & ~16, true},
        {"Disable Java", Qt::Checked, EngineFlags::kDefaults | 256, true},
        {"Do not run any scripts", Qt::Checked, EngineFlags::kDefaults | 128, false},
        {"Don't display frames", Qt::Checked, EngineFlags::kDefaults | 4096, true, false},
    };
    for (const Row& r : rows) {
        const std::string name = r.box ? r.box : "nothing touched";
        // The flags live in three places: the settings, the module's copy and the view. All three
        // go back to -1, or the row would start from the box the previous one changed.
        setNumber(kDefaultUser, "Download Ctrl", -1);
        module1().downloadCtrl = -1;
        window->web1()->setDownloadCtrl(-1);
        {
            // The dialog is built after the reset so that its boxes show -1, and it is gone again
            // before the pages are loaded.
            frmOptions dialog(*window);
            const auto shown = [&](const char* text) {
                const auto found = dialog.checkList()->findItems(
                    QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
                return found.isEmpty() ? nullptr : found.first();
            };
            for (const char* off :
                 {"Do not run any scripts", "Don't display frames", "Disable Java"}) {
                ASSERT_NE(shown(off), nullptr) << off;
                EXPECT_EQ(shown(off)->checkState(0), Qt::Unchecked) << name << ": " << off;
            }
            EXPECT_EQ(shown("Show pictures")->checkState(0), Qt::Checked) << name;
            if (r.box) shown(r.box)->setCheckState(0, r.state);
            dialog.cmdOK_Click();
        }
        EXPECT_EQ(number(kDefaultUser, "Download Ctrl"), r.stored) << name;
        EXPECT_EQ(window->web1()->DownloadCtrl(), r.stored) << name;

        ASSERT_TRUE(go(server.url("/script"))) << name;
        EXPECT_EQ(window->web1()->page()->title(), r.scriptsRun ? "Script ran" : "Before") << name;

        // The iframe's page is fetched exactly when frames are shown.
        const int before = innerRequests();
        ASSERT_TRUE(go(server.url("/frames"))) << name;
        if (r.framesShown) {
            EXPECT_TRUE(waitFor([&] { return innerRequests() > before; }, 10000)) << name;
        } else {
            // That no request comes can only be shown by waiting: the condition never holds, so
            // the full 800 pass before the count is compared.
            waitFor([] { return false; }, 800);
            EXPECT_EQ(innerRequests(), before) << name;
        }
    }
}
