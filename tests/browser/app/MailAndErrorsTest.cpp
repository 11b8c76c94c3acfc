// The status bar's mail panel, the product's web mail key and the web view's failed
// commands in a real window.
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "browser/commands/ControlError.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/RecordingDesktopHandoff.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

// Starts a browser window before each test, acts on it and reads the outcome off recorders. Clicks
// on the mail panel end in a recording desktop, while command failures are passed straight to
// showControlError; both leave their message boxes in the shared dialogs recorder. That recorder
// adds up, so a test either counts across its steps or clears it before each one.
class WindowParts : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        startWindow();
    }
};

}  // namespace

TEST_F(WindowParts, MailPanelHandsMailtoToTheDesktop) {
    tw::platform::RecordingDesktopHandoff desktop;
    auto* panel = window->findChild<QLabel*>("mailpanel");
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton);
    ASSERT_EQ(desktop.opened().size(), 1);
    EXPECT_EQ(desktop.opened()[0], QUrl("mailto:"));
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // The desktop now refuses the hand-over. The recorder was empty after the first click, so the
    // single message below belongs to this one.
    desktop.accept = false;
    QTest::mouseClick(panel, Qt::LeftButton);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "An error has occurred while attempting to\nactivate your default email program.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
}

TEST_F(WindowParts, FailedCommandsAndTheWebMailKey) {
    struct Case {
        const char* operation;
        bool loading;
        const char* what;  // empty: no message
    };
    // The same failed Navigate is reported when nothing is loading and passed over in silence
    // during a load.
    const Case cases[] = {{"ExecWB", false, "execute this command."},
                          {"Navigate", false, "navigate to this url."},
                          {"Navigate", true, ""},
                          {"GoBack", false, ""}};
    for (const Case& c : cases) {
        dialogs->clear();
        showControlError(QString::fromLatin1(c.operation), c.loading, window);
        // An empty string starts with its terminating zero, so this picks the silent rows.
        if (!*c.what) {
            EXPECT_TRUE(dialogs->messages().isEmpty()) << c.operation;
            continue;
        }
        ASSERT_EQ(dialogs->messages().size(), 1) << c.operation;
        EXPECT_EQ(dialogs->messages()[0].text, "A WebBrowser error occurred while attempting to\n" +
                                                   QString::fromLatin1(c.what) +
                                                   "\n\nYou should be able to continue normally.");
        EXPECT_EQ(dialogs->messages()[0].style, tw::platform::vbExclamation);
        EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III");
    }

    // A bare key, not an address: navigate has to turn it into the mail page's URL, which shows up
    // only after a while.
    window->navigate("TWFreemail");
    EXPECT_TRUE(waitFor([&] { return window->web1()->LocationUrl().contains("freemail/"); }))
        << window->web1()->LocationUrl().toStdString();
}
