#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

#include "platform/dialogs/RecordingDesktopHandoff.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TopLevelWindows.h"
#include "tw30plus/TidewakeL.h"

namespace {

using tw::test::shownWindow;

class BugWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library_services");
        object.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(object);
        object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.00.0007");
        // The first value names the current profile, and the second is looked up under that name.
        // The subject must therefore carry "Anna Berg" and not the profile name "Anna".
        object->regWrite("\\TidewakeBrowser\\Main", "Current User", "Anna");
        object->regWrite("\\TidewakeBrowser\\Users\\Anna", "UserName", "Anna Berg");
    }
    void TearDown() override {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    tw::platform::RecordingDesktopHandoff desktop;
    std::unique_ptr<TidewakeL> object;
};

// Asks the object for the address, so the tests follow whatever it is set up with.
QString mailAddressOf(TidewakeL& object) { return object.GetUrl("bugreport"); }

TEST_F(BugWindow, ReportGoesToTheMailProgram) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = shownWindow("frmBug");
        if (!w) return;
        // Proves that the timer met the window. Without the flag, the checks inside the callback
        // could be skipped unnoticed.
        shown = true;
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->windowTitle(), "Tidewake Browser - Bug Report");
        EXPECT_TRUE(w->findChild<QLabel*>("Label1")->text().startsWith(
            "In the box below, please give a description of the bug you found.\r\n\r\n"));
        auto* text = w->findChild<QPlainTextEdit*>("Text1");
        EXPECT_TRUE(text->toPlainText().isEmpty());
        text->setPlainText("  It broke & froze.\nTwice.  ");
        w->findChild<QPushButton*>("cmd_0")->click();
    });
    object->BugReport();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownWindow("frmBug"), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(desktop.opened().size(), 1);
    const QUrl mail = desktop.opened().front();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), mailAddressOf(*object));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded),
              "Bug Report for Tidewake Browser from Anna Berg");
    // The version is the one given to Init(). The outer spaces are trimmed, the inner line break
    // becomes CR LF, and the '&' stays part of the body.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "[3.00.0007]\r\n\r\nIt broke & froze.\r\nTwice.");
}

TEST_F(BugWindow, WithoutAMailProgramTheAddressIsShownAndTheTextKept) {
    // The hand-off now reports failure, as it would with no mail program to take the address.
    desktop.accept = false;
    const QString address = mailAddressOf(*object);
    // The window is closed by the time BugReport() returns, so the callback notes here what has to
    // be checked later.
    struct {
        bool shown = false;
        bool stillOpen = false;
        QString text;
        qsizetype selected = 0;
    } seen;
    QTimer::singleShot(0, [&] {
        QWidget* w = shownWindow("frmBug");
        if (!w) return;
        seen.shown = true;
        auto* text = w->findChild<QPlainTextEdit*>("Text1");
        text->setPlainText("It broke.");
        w->findChild<QPushButton*>("cmd_0")->click();
        // A failed hand-off must leave the window open with the text still in it; the click on
        // cmd_1 further down is what closes it.
        seen.stillOpen = w->isVisible();
        seen.text = text->toPlainText();
        seen.selected = text->textCursor().selectedText().size();
        w->findChild<QPushButton*>("cmd_1")->click();
    });
    object->BugReport();
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(shownWindow("frmBug"), nullptr);
    // The refused attempt is recorded too. A size of one shows that it was made once and not
    // repeated.
    EXPECT_EQ(desktop.opened().size(), 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const auto& message = dialogs.messages().front();
    EXPECT_EQ(message.title, "TidewakeIII - Error");
    EXPECT_EQ(message.style, 48);  // exclamation, OK only
    EXPECT_TRUE(message.text.contains("program and mail it to:\r\n\r\n  " + address +
                                      "\r\n\r\nThank you."));
    // The text box shows one line break per CR LF.
    EXPECT_EQ(seen.text, "It broke.\n\n(mail this to:  " + address + ")");
    // The whole text is selected, ready to be copied. The lengths can be compared because
    // selectedText() has one separator character for each line break.
    EXPECT_EQ(seen.selected, seen.text.size());
}

TEST_F(BugWindow, CancelSendsNothing) {
    QTimer::singleShot(0, [&] {
        // Nothing is typed before cancelling. The window has to close without reaching the
        // hand-off.
        if (QWidget* w = shownWindow("frmBug")) w->findChild<QPushButton*>("cmd_1")->click();
    });
    object->BugReport();
    EXPECT_EQ(shownWindow("frmBug"), nullptr);
    EXPECT_TRUE(desktop.opened().isEmpty());
}

}  // namespace
