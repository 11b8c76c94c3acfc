// The open-location dialog and the ICQ message window over a real first window and a local
// server standing in for the pager service.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "browser/commands/CommandDispatcher.h"
#include "browser/dialogs/OpenLocation.h"
#include "browser/dialogs/frmICQ.h"
#include "browser/dialogs/frmOpen.h"
#include "browser/program/Module1.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

// Runs both dialogs against the local server, which answers for an ordinary page and for the
// pager's script. TIDEWAKE_ICQ_URL is pointed at the server before the window starts, so a sent
// message ends up in server.requests(), where it can be read back.
class SmallDialogs : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        server.page("/scripts/WWPMsg.dll", "ICQ Inc. - Message sent");
        env->setEnv("TIDEWAKE_ICQ_URL", server.base());
        startWindow();
    }

    // Only a visible window counts, so nullptr also stands for one that was closed but not yet
    // deleted.
    frmICQ* icqWindow() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* icq = qobject_cast<frmICQ*>(w); icq && icq->isVisible()) return icq;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(SmallDialogs, OpenLocationButtonsAndPreview) {
    frmOpen dialog(window);
    dialog.init(window, QString(), 0);
    // The blank entry is dropped: three strings go in, two end up in the box.
    dialog.fillList({"http://b.example/", "  ", "http://a.example/"});
    EXPECT_EQ(dialog.cboAddress()->count(), 2);
    EXPECT_FALSE(dialog.cmd(frmOpen::GoWake)->isEnabled());
    EXPECT_FALSE(dialog.cmd(frmOpen::Preview)->isEnabled());
    // Called directly, the handler runs although the button is disabled, and has to turn down the
    // empty address itself.
    dialog.cmd_Click(frmOpen::GoWake);
    EXPECT_TRUE(dialog.resultText().isEmpty());

    dialog.cboAddress()->setEditText(server.url("/a"));
    EXPECT_TRUE(dialog.cmd(frmOpen::GoWake)->isEnabled());
    dialog.cmd_Click(frmOpen::Preview);
    EXPECT_TRUE(dialog.previewOpen());
    EXPECT_EQ(dialog.cmd(frmOpen::Preview)->text(), "Preview <<");
    ASSERT_TRUE(waitFor([&] {
        return dialog.webPrev()->LocationUrl() == server.url("/a") && !dialog.webPrev()->Busy();
    }));
    EXPECT_EQ(window->currentAddress() == server.url("/a"), false);
    // Typing closes the preview.
    dialog.cboAddress()->setEditText(server.url("/a") + "x");
    EXPECT_FALSE(dialog.previewOpen());
    EXPECT_EQ(dialog.cmd(frmOpen::Preview)->text(), "Preview >>");

    // The answer is queued before the click, as the file question is put and answered within
    // cmd_Click.
    dialogs->answerText("/tmp/chosen.html");
    dialog.cmd_Click(frmOpen::Browse);
    EXPECT_EQ(dialog.address(), "/tmp/chosen.html");
    EXPECT_EQ(dialog.getfolder(), "/tmp");
    EXPECT_EQ(dialogs->messages().back().title, "Choose a Location");
    dialog.cmd_Click(frmOpen::GoWake);
    EXPECT_EQ(dialog.resultText(), "ok");

    OpenLocation kept;
    kept.remember("http://A.example/x");
    kept.remember("http://b.example/");
    // Addresses are matched without regard to case, so this one replaces the first, goes to the
    // front and brings its own spelling: two entries remain of three calls.
    kept.remember("http://a.example/X");
    EXPECT_EQ(kept.opened(), QStringList({"http://a.example/X", "http://b.example/"}));
}

TEST_F(SmallDialogs, IcqSendsThroughThePagerService) {
    runInternalCommand("tic:icq.form.display", *window);
    frmICQ* icq = nullptr;
    ASSERT_TRUE(waitFor([&] { return (icq = icqWindow()) != nullptr; }));
    EXPECT_EQ(icq->windowTitle(), "ICQ - Tidewake III");

    icq->cmdSend_Click();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "Please supply the recipient's ICQ number.");

    icq->txtBody()->setPlainText("hello there");
    EXPECT_EQ(icq->charCount(), "11");
    icq->txtICQNUM()->setEditText("12345");
    icq->txtSubject()->setText("Hi");
    icq->cmdSend_Click();
    ASSERT_TRUE(waitFor([&] { return dialogs->messages().size() == 2; }));
    EXPECT_EQ(dialogs->messages()[1].text, "Your message has been sent.");
    // The whole query is compared, so field order and empty sender fields count. The body gets
    // [TidewakeUser] put in front before it is percent-encoded: brackets become %5B and %5D, the
    // space %20.
    EXPECT_TRUE(server.requests().contains(
        "/scripts/WWPMsg.dll?from=&fromemail=&subject=Hi&body=%5BTidewakeUser%5Dhello%20there"
        "&to=12345"))
        << server.requests().join(' ').toStdString();
    EXPECT_TRUE(waitFor([&] { return icqWindow() == nullptr; }));
}

TEST_F(SmallDialogs, IcqReportsAnAnswerThatIsNotTheService) {
    // Replaces the fixture's page: the request is answered, but with a text that does not confirm
    // the sending, and that counts as a failure.
    server.page("/scripts/WWPMsg.dll", "Something else");
    runInternalCommand("ticicq:", *window);
    frmICQ* icq = nullptr;
    ASSERT_TRUE(waitFor([&] { return (icq = icqWindow()) != nullptr; }));
    icq->txtICQNUM()->setEditText("1");
    icq->cmdSend_Click();
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    EXPECT_EQ(dialogs->messages()[0].text,
              "Your message was unable to be delivered.\nPlease try again later.");
    // After a failure the window stays open for another try, with the progress back at 0, so the
    // test closes it itself.
    EXPECT_NE(icqWindow(), nullptr);
    EXPECT_EQ(icq->progressShown(), 0);
    icq->close();
}
