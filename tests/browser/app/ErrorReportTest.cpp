// The general error report: continue, quit with or without saving, too many errors.
#include "browser/app/frmBrowser.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/Module1.h"
#include "platform/instances/InstanceLock.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;
using namespace tw::platform;

namespace {
class ErrorReport : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setText(kMain, "App Path", env->programFolder());
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        dialogs->clear();
    }
    frmBrowser* window = nullptr;
    const RuntimeError error{91, "Object variable or With block variable not set", "TWBR"};
};
}  // namespace

TEST_F(ErrorReport, ContinueCountsAndReturns) {
    dialogs->answer(vbYes);
    reportError("0037", error);
    EXPECT_EQ(module1().errorCount, 1);
    EXPECT_EQ(endedWith, -1);
    ASSERT_EQ(dialogs->messages().size(), 1);
    const auto& msg = dialogs->messages()[0];
    EXPECT_EQ(msg.title, "Tidewake III - Error");
    EXPECT_EQ(msg.style, vbYesNo | vbCritical);
    EXPECT_EQ(
        msg.text,
        "An unexpected error has occurred.\n\nThe error number is 91\nThe string describing this "
        "error is:\n"
        "\"Object variable or With block variable not set\"\nThe error occurred in Module h0037\n\n"
        "Please contact bugs@tidewake.example. Resuming\nprogram execution may have unpredictable "
        "results.\n"
        "Do you want to attemp to continue?");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ErrorReport, QuitWithoutSavingClosesWindowsAndEnds) {
    dialogs->answer(vbNo);
    dialogs->answer(vbNo);
    reportError("002B", error);
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[1].text,
              "In light of this error, do you still\nwant to save your Settings?");
    EXPECT_EQ(dialogs->messages()[1].title, "Tidewake III");
    EXPECT_EQ(endedWith, 0);
    EXPECT_TRUE(frmBrowser::loadedWindows().isEmpty());
    // The closing window saved as it always does; the answer only forces a save that
    // would otherwise be skipped.
    EXPECT_FALSE(module1().forceSave);
}

TEST_F(ErrorReport, QuitWithSavingForcesTheSave) {
    dialogs->answer(vbNo);
    dialogs->answer(vbYes);
    // Not the last window of this process while another copy runs: normally skipped.
    module1().instanceLock = std::make_shared<InstanceLock>("tidewake");
    OtherCopy other;
    // A second window of this process that the list does not hold stays open.
    auto* second = new frmBrowser();
    Q_UNUSED(second);
    reportError("0066", error);
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), "res://tw30plus.dll/gohome.htm");
}

TEST_F(ErrorReport, MoreThanThreeContinuedErrorsQuit) {
    for (int i = 0; i < 4; ++i) {
        dialogs->answer(vbYes);
        reportError("0037", error);
    }
    EXPECT_EQ(module1().errorCount, 4);
    EXPECT_EQ(endedWith, -1);
    reportError("0037", error);
    EXPECT_EQ(dialogs->messages().back().text,
              "Too many errors, quitting application.\nPlease contact bugs@tidewake.example");
    EXPECT_EQ(dialogs->messages().back().style, vbCritical | vbOKOnly);
    EXPECT_EQ(endedWith, 0);
}
