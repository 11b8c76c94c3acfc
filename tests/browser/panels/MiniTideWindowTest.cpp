// MiniTide in a real window: its buttons, its status bar, the drag limit, closing from the
// page, and pages in it that try to drive the browser.
#include <QFile>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>

#include "browser/panels/DizUzar.h"
#include "browser/panels/MiniTide.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMini.h"
#include "platform/cmdbar/cToolbar.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

// Drives the MiniTide panel of a started window through the tool bar button, the panel's own
// buttons and its view. SetUp puts the pages on the test server before the window starts; a test
// then calls open(), since the panel starts hidden, and works on it through mini. Page loads
// finish later, so the tests wait for an address or a state, while dialogs are answered in advance
// and their texts read back afterwards.
class Mini : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        server.page("/b", "Page B");
        server.page("/closing", "Closing", "<script>window.close()</script>");
        server.page("/hostile", "Hostile", "<script>location.href='tic:msg.display(x)'</script>");
        startWindow();
        mini = window->miniTide();
        ASSERT_NE(mini, nullptr);
    }

    void open() {
        window->tbrMain()->press("MiniBrowser");
        ASSERT_TRUE(mini->visible());
    }

    // A page counts as shown only when the address has changed and loading has ended, so the next
    // step does not meet a page still loading.
    bool miniShows(const QString& address) {
        return waitFor(
            [&] { return mini->view()->LocationUrl() == address && !mini->view()->Busy(); });
    }

    MiniTide* mini = nullptr;
};

}  // namespace

TEST_F(Mini, ButtonsAndPlacement) {
    EXPECT_FALSE(mini->visible());
    open();
    EXPECT_TRUE(window->tbrMain()->pressed("MiniBrowser"));
    const QStringList keys{"back", "forward", "stop", "refresh", "address", "?", "x"};
    const QStringList tips{"Navigate Back",   "Navigate Forward",     "Stop navigation",
                           "Refresh page",    "Choose a web address", "Help",
                           "Hide MiniBrowser"};
    // keys and tips are read by the same index, so a new button needs an entry at the same place
    // in both.
    for (int i = 0; i < keys.size(); ++i) {
        QToolButton* b = mini->panel()->button(keys[i]);
        ASSERT_NE(b, nullptr) << keys[i].toStdString();
        EXPECT_EQ(b->toolTip(), tips[i]);
    }
    const double t = window->twipsPerPixel();
    // The sizes are given in twips: at 15 twips per pixel 5200 becomes 347 pixels, 3600 becomes
    // 240 and the offset 100 becomes 7.
    EXPECT_EQ(mini->panel()->width(), qRound(5200 / t));
    EXPECT_EQ(mini->panel()->height(), qRound(3600 / t));
    EXPECT_EQ(mini->panel()->x(), qRound(100 / t));

    // Address, then back and forward in the mini view's own history; the main view stays.
    const QString main = window->currentAddress();
    // The answer must be waiting before the click, because the question is asked inside that call.
    dialogs->answerText(server.url("/a"));
    mini->miniTide_ButtonClick("address");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "Enter the requested Url below:");
    dialogs->clear();
    ASSERT_TRUE(miniShows(server.url("/a")));
    dialogs->answerText(server.url("/b"));
    mini->miniTide_ButtonClick("address");
    ASSERT_TRUE(miniShows(server.url("/b")));
    // Unlike miniShows() this waits for the address alone and not for the end of loading.
    auto at = [&](const QString& address) {
        return waitFor([&] { return mini->view()->LocationUrl() == address; });
    };
    mini->miniTide_ButtonClick("back");
    ASSERT_TRUE(at(server.url("/a")));
    mini->miniTide_ButtonClick("forward");
    ASSERT_TRUE(at(server.url("/b")));
    EXPECT_EQ(window->currentAddress(), main);

    // Its own status bar takes its status texts.
    emit mini->view()->StatusTextChange("http://x.example/");
    EXPECT_EQ(mini->statusBar()->currentMessage(), "http://x.example/");

    // Help without a help file: a file where the help folder would go.
    QFile(module1().appPath + "help").open(QIODevice::WriteOnly);
    mini->miniTide_ButtonClick("?");
    EXPECT_EQ(window->dizUzar()->subtitle(), "Help file not found.");

    mini->miniTide_ButtonClick("x");
    EXPECT_FALSE(mini->visible());
    EXPECT_FALSE(window->tbrMain()->pressed("MiniBrowser"));
    open();
}

TEST_F(Mini, DragStopsAtTheLimitWithItsMessage) {
    open();
    const QWidget* area = window->centralWidget();
    EXPECT_TRUE(mini->dragTo(QPoint(20, 300)));
    EXPECT_EQ(mini->panel()->pos(), QPoint(20, 300));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // Past the right edge dragTo() returns false and the message appears, and the panel stops at
    // the limit.
    EXPECT_FALSE(mini->dragTo(QPoint(area->width() + 50, 30)));
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "Click 'X' if you want to hide MiniBrowser!");
    const double t = window->twipsPerPixel();
    // 300 twips of the panel stay inside the area, 20 pixels at 15 twips per pixel; the 2 allows
    // for rounding.
    EXPECT_NEAR(mini->panel()->x(), area->width() - 300 / t, 2);
}

TEST_F(Mini, ThePageClosesThePanelButCannotRunCommands) {
    open();
    // A page may close only a window whose history it is alone in.
    mini->view()->Navigate(server.url("/closing"));
    EXPECT_TRUE(waitFor([&] { return !mini->visible(); }));
    EXPECT_FALSE(window->tbrMain()->pressed("MiniBrowser"));
    open();
    mini->view()->Navigate(server.url("/hostile"));
    // Nothing signals that a command was not run, so the page's script gets a fixed time before
    // the test looks for a message.
    settle(1200);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}
