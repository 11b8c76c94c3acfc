// The options dialog over a real first window and settings tree: its questions and warnings
// through the dialogs double, what OK and Apply write, and how the windows take the flags.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "browser/dialogs/frmOptions.h"
#include "browser/program/Module1.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/WebWindowFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;
using tw::platform::vbNo;
using tw::platform::vbYes;

namespace {

// Builds the options dialog over a started window, from a settings tree with known values:
// download flags never set and 30 days of history. Tests change widgets, call the click handlers
// directly and then compare the settings, the module's values and the view. Questions are answered
// through the dialogs double, whose answers are queued before the call that asks.
class Options : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setNumber(kDefaultUser, "Download Ctrl", -1);
        setNumber(kDefaultUser, "History Expiry", 30);
        server.page("/a", "Page A");
        startWindow();
        dialog = std::make_unique<frmOptions>(*window);
    }
    void TearDown() override {
        // The window owns its dialogs: this one goes before it.
        dialog.reset();
        WebWindowFixture::TearDown();
    }

    // The search goes through all levels of the tree, and the text has to match exactly. Gives
    // nullptr when there is no such entry.
    QTreeWidgetItem* entry(const QString& text) {
        const auto found =
            dialog->checkList()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QStringList texts() const {
        QStringList out;
        for (const auto& m : dialogs->messages()) out << m.text;
        return out;
    }

    std::unique_ptr<frmOptions> dialog;
};

}  // namespace

TEST_F(Options, LoadsTheProfile) {
    EXPECT_EQ(dialog->windowTitle(), "Tidewake III Options for Default");
    EXPECT_TRUE(dialog->keepHistory()->isChecked());
    EXPECT_EQ(dialog->daysBox()->text(), "30");
    EXPECT_EQ(dialog->currentPage(), 0);
    EXPECT_EQ(dialog->pages()->count(), 5);
    ASSERT_NE(entry("Disable Java"), nullptr);
    EXPECT_EQ(entry("Disable Java")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(entry("Show pictures")->checkState(0), Qt::Checked);
    EXPECT_EQ(entry("Enable AutoSelect")->checkState(0), Qt::Unchecked);
    // Whether Tidewake is the default depends on the machine, so the expected text is chosen from
    // the same query rather than fixed.
    const bool isDefault = module1().libraryObject->IsDefaultBrowser();
    EXPECT_EQ(dialog->makeDefaultButton()->text(),
              isDefault ? "Tidewake is the default internet browser"
                        : "Make Tidewake the default internet browser NOW!!!");
}

TEST_F(Options, HistoryDaysRules) {
    struct Case {
        const char* days;
        int answer;  // to the zero question, 0 when none is asked
        bool saved;
        qint32 stored;
    };
    // The rows run in order on one dialog and build on each other. A refused Apply leaves the 30
    // of the set-up: empty days are turned down with a warning, and 0 with Yes to the question is
    // not saved. Answering No stores 0, and 12 then goes through without a message.
    const Case cases[] = {
        {"", 0, false, 30},
        {"0", vbYes, false, 30},
        {"0", vbNo, true, 0},
        {"12", 0, true, 12},
    };
    for (const Case& c : cases) {
        dialogs->clear();
        dialog->keepHistory()->setChecked(true);
        dialog->daysBox()->setText(QString::fromLatin1(c.days));
        if (c.answer) dialogs->answer(c.answer);
        EXPECT_EQ(dialog->cmdApply_Click(), c.saved) << c.days;
        EXPECT_EQ(number(kDefaultUser, "History Expiry"), c.stored) << c.days;
        ASSERT_EQ(dialogs->messages().size(), c.answer || !c.saved ? 1 : 0) << c.days;
        if (!dialogs->messages().isEmpty()) {
            EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III");
        }
    }
    EXPECT_TRUE(texts().isEmpty());
    dialog->daysBox()->clear();
    // Changing pages checks the one being left: without days, page 0 stays in front and the
    // warning appears.
    dialog->selectPage(2);
    EXPECT_EQ(dialog->currentPage(), 0);
    EXPECT_EQ(texts(), QStringList({"You must provide a value for History 'Days to Keep'."}));
    // With no history kept the empty days no longer matter, so the same page change succeeds and
    // OK stores 0.
    dialog->dontKeepHistory()->setChecked(true);
    EXPECT_FALSE(dialog->daysBox()->isEnabled());
    dialog->selectPage(2);
    EXPECT_EQ(dialog->currentPage(), 2);
    EXPECT_EQ(dialog->infoText(), "This page allows you to set various Browser related options.");
    dialog->cmdOK_Click();
    EXPECT_EQ(number(kDefaultUser, "History Expiry"), 0);
    EXPECT_EQ(module1().historyDays, 0);
}

TEST_F(Options, FlagsAreWrittenAndEveryViewTakesThem) {
    entry("Disable Java")->setCheckState(0, Qt::Checked);
    entry("Always use flat scroll bars")->setCheckState(0, Qt::Unchecked);
    entry("Allow PopUp Windows")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(dialog->cmdApply_Click());
    // The first change makes -1 explicit: the defaults 16 + 32 + 64 = 112 are written out, and
    // Java's 256 makes it 368.
    EXPECT_EQ(number(kDefaultUser, "Download Ctrl"), (16 | 32 | 64) | 256);
    EXPECT_EQ(number(kDefaultUser, "Host Info"), module1().hostInfo);
    // Bit 128 belongs to the flat scroll bars unticked above; the remaining host bits are whatever
    // the module holds, so stored value and view are compared with it.
    EXPECT_EQ(module1().hostInfo & 128, 0);
    EXPECT_EQ(number(kDefaultUser, "Allow Popups"), 1);
    EXPECT_EQ(window->web1()->DownloadCtrl(), (16 | 32 | 64) | 256);
    EXPECT_EQ(window->web1()->HostInfo(), module1().hostInfo);
}

TEST_F(Options, ClearingTheHistoryAsksFirst) {
    ASSERT_TRUE(go(server.url("/a")));
    const QString file = module1().historyFile;
    // A cleared history is a file of 371 bytes, not an empty one; a larger size means that the
    // visit was recorded.
    ASSERT_GT(QFile(file).size(), 371);
    dialogs->answer(vbNo);
    dialog->cmdClearHistory_Click();
    EXPECT_GT(QFile(file).size(), 371);
    dialogs->answer(vbYes);
    dialog->cmdClearHistory_Click();
    EXPECT_EQ(QFile(file).size(), 371);
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[0].text,
              "Are you sure you want to clear your\nTidewake History?");
    // vbDefaultButton2 makes No the preselected button, so that Enter alone does not clear the
    // history.
    EXPECT_EQ(dialogs->messages()[0].style,
              tw::platform::vbYesNo | tw::platform::vbQuestion | tw::platform::vbDefaultButton2);
}

TEST_F(Options, PromptsHomePageAndDefaultBrowser) {
    setNumber(kDefaultUser, "Default Browser", 1);
    setNumber(kDefaultUser, "Connection Check", 2);
    dialogs->answer(vbNo);
    dialog->cmdResetPrompts_Click();
    EXPECT_EQ(number(kDefaultUser, "Connection Check"), 2);
    // No answer is queued for this second click, and the reset goes through; the earlier No had
    // left the 2 in place.
    dialog->cmdResetPrompts_Click();
    EXPECT_EQ(number(kDefaultUser, "Default Browser"), 0);
    EXPECT_EQ(number(kDefaultUser, "Connection Check"), 0);
    EXPECT_EQ(dialogs->messages().back().text, "Are you sure you want to reset all User prompts?");

    // The start page is the library's own: no home page.
    dialogs->clear();
    window->navigate("res://tw30plus.dll/navcancl.htm#x");
    settle(300);
    ASSERT_TRUE(go(server.url("/a")));
    dialog->cmdCurrent_Click();
    EXPECT_EQ(dialog->homePageBox()->text(), server.url("/a"));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // Blanks count as no home page, and the library's own address is saved instead.
    dialog->homePageBox()->setText("  ");
    ASSERT_TRUE(dialog->cmdApply_Click());
    EXPECT_EQ(text(kDefaultUser, "User HomePage"), module1().libraryObject->GetUrl("home"));

    // Skipped where the button is disabled, as it is once Tidewake is the default. Registering can
    // fail on the machine at hand, so either the changed button or the error message is accepted.
    if (dialog->makeDefaultButton()->isEnabled()) {
        dialogs->clear();
        dialogs->answer(vbYes);
        dialog->cmdMakeDefault_Click();
        EXPECT_EQ(dialogs->messages()[0].text,
                  "Are you sure you want to make Tidewake Browser\nthe default browser?");
        if (module1().libraryObject->IsDefaultBrowser()) {
            EXPECT_EQ(dialog->makeDefaultButton()->text(),
                      "Tidewake is the default internet browser");
            EXPECT_FALSE(dialog->makeDefaultButton()->isEnabled());
        } else {
            EXPECT_EQ(dialogs->messages().back().title, "Tidewake III - Error");
        }
    }
}

TEST_F(Options, ProgramsAndNetscapeFile) {
    dialog->runProgramsBox()->setChecked(true);
    // The second /bin/true is a duplicate and is not listed; /bin/false and /bin/ls bring the list
    // to three, and /bin/cat is then refused with a message.
    for (const char* p : {"/bin/true", "/bin/true", "/bin/false", "/bin/ls", "/bin/cat"}) {
        dialogs->answerText(QString::fromLatin1(p));
        dialog->cmdAdd_Click();
    }
    QStringList listed;
    for (int i = 0; i < dialog->programList()->count(); ++i)
        listed << dialog->programList()->item(i)->text();
    EXPECT_EQ(listed, QStringList({"/bin/true", "/bin/false", "/bin/ls"}));
    EXPECT_TRUE(dialogs->messages().back().text.startsWith("You can only add 3 programs"));
    dialog->closeProgramsBox()->setChecked(true);

    dialog->netscapeBox()->setChecked(true);
    dialog->netscapePathBox()->setText("/no/such/bookmarks.htm");
    dialog->selectPage(4);
    // Emptied after the page change, so that messages()[0] is the one from Apply. Page 4,
    // Advanced, is the page that checks the bookmarks path.
    dialogs->clear();
    EXPECT_FALSE(dialog->cmdApply_Click());
    EXPECT_EQ(dialogs->messages()[0].text,
              "The specified Netscape bookmarks file does\nnot exist. Please choose another.");
    // With the box off the path is not checked, although the missing file is still entered.
    dialog->netscapeBox()->setChecked(false);
    ASSERT_TRUE(dialog->cmdApply_Click());
    EXPECT_EQ(text(kDefaultUser, "RunApp2"), "/bin/false");
    EXPECT_EQ(number(kDefaultUser, "RunApp Use"), 1);
    EXPECT_EQ(number(kDefaultUser, "RunApp Close"), 1);

    // Read back as the list of existing programs.
    frmOptions again(*window);
    EXPECT_EQ(again.programList()->count(), 3);
    EXPECT_TRUE(again.runProgramsBox()->isChecked());
}
