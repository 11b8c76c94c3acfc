// The chrome of a real first window: toolbar state, bands, window modes, saved position
// and cascade, the links bar with "Add to Links" and the link editor.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "browser/app/frmBrowser.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "browser/history/History.h"
#include "browser/links/LinksBar.h"
#include "browser/links/LinksFile.h"
#include "browser/links/LinksList.h"
#include "browser/links/frmLinkEditor.h"
#include "browser/program/Module1.h"
#include "browser/window/WindowChrome.h"
#include "browser/window/WindowModes.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StartupFixture.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::platform::cToolbar;

namespace {

// Drives a real browser window and checks what its chrome shows, stores and writes to disk.
// Settings that shape the window are stored before start(), which opens it and waits until its
// settings have been restored. The tests then act through commands, key presses, toolbar buttons
// and the editors, and compare the result with the widgets, the saved settings and the links
// files. Answers to dialogs are queued before the action that raises them, and the messages shown
// are counted and read afterwards. The links tests also share the program-wide links list, whose
// session and default paths decide which file the bars show.
class ChromeWindow : public StartupFixture {
protected:
    // The path is stored before a window is started, so the data files of the test land in its own
    // program folder, where linksFileText() looks for the links.
    void SetUp() override {
        StartupFixture::SetUp();
        setText(kMain, "App Path", env->programFolder());
    }

    // Tests call this after storing their own settings, since the window picks those up as it
    // starts. It has to stay void, because the ASSERT macros leave a function with a plain return.
    void start() {
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        chrome = window->chrome();
        ASSERT_NE(chrome, nullptr);
        // Once shown, the window no longer restores its settings.
        EXPECT_TRUE(waitFor([] { return !WindowChrome::restoringSettings; }));
    }

    // Lists the keys in the order of the buttons, separators included, so one comparison covers
    // both presence and order.
    static QStringList keys(const cToolbar* bar) {
        QStringList out;
        for (int i = 0; i < bar->buttonCount(); ++i) out << bar->key(i);
        return out;
    }

    QStringList captions(const cToolbar* bar) const {
        QStringList out;
        for (int i = 0; i < bar->buttonCount(); ++i) out << bar->captionAt(i);
        return out;
    }

    bool go(const QString& address) { return navigateAndWait(window, address); }

    // Toolbar items are found in the menu by "06" followed by their name, as in "06StatusBar".
    bool checked(const QString& item) const {
        return window->menuObject()->checked(window->menuObject()->indexOfKey("06" + item));
    }

    // Gives the raw bytes of the default links file, so line ends can be compared as well. A file
    // that cannot be opened gives an empty array.
    QByteArray linksFileText() const {
        QFile f(module1().appPath + "twlnk_Tidewake.hvn");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    frmBrowser* window = nullptr;
    WindowChrome* chrome = nullptr;
};

}  // namespace

TEST_F(ChromeWindow, DefaultStateBuildsEveryBandButtonAndLink) {
    start();
    EXPECT_EQ(
        keys(window->tbrMain()),
        (QStringList{"Back", "Forward", "Stop", "Reload", "Home", "Search", "sep1", "sep2", "sep3",
                     "Print", "FullScreen", "History", "Translate!", "MiniBrowser", "DizUzar"}));
    EXPECT_EQ(window->tbrMain()->tooltip("Home"), "Go to your HomePage");
    EXPECT_EQ(window->tbrMain()->textMode(), cToolbar::textAndIcons);
    for (const char* band : {"Menubar", "Toolbar", "Address", "Links"})
        EXPECT_TRUE(chrome->bandVisible(band)) << band;
    EXPECT_TRUE(chrome->rebarVisible());
    EXPECT_TRUE(window->logoVisible());
    // The default links file: three links behind its empty first record.
    EXPECT_EQ(chrome->linksBar().bar()->textMode(), cToolbar::linksMode);
    EXPECT_EQ(chrome->linksBar().linksFromBar().size(), 3);
    // The set-up leaves the list empty, so the next build reads the file.
    EXPECT_TRUE(linksList().links.isEmpty());
    // The full-screen toolbar waits hidden.
    EXPECT_TRUE(chrome->tbrFullScrn()->isHidden());
    EXPECT_EQ(keys(chrome->tbrFullScrn()),
              (QStringList{"Back", "Forward", "Stop", "Reload", "sep", "Normal"}));
    EXPECT_FALSE(chrome->tbrFullScrn()->enabled("Back"));
    // The page sits below the bands.
    EXPECT_GE(window->web1()->y(), chrome->linksBar().bar()->mapTo(window, QPoint(0, 0)).y());
}

TEST_F(ChromeWindow, AppliedStateSetsButtonsBandsAndBars) {
    // The first fifteen digits follow the default button order. Here the first and the fifteenth
    // are 1 and the thirteen between them 0, which leaves "Back" and "DizUzar".
    setText(kDefaultUser, "ToolbarState", "100000000000001001743100");
    start();
    EXPECT_EQ(keys(window->tbrMain()), (QStringList{"Back", "DizUzar"}));
    EXPECT_EQ(window->tbrMain()->textMode(), cToolbar::textOnly);
    EXPECT_FALSE(window->tbrMain()->tooltipsShown());
    EXPECT_TRUE(window->tbrMain()->equalWidth());
    EXPECT_TRUE(chrome->bandVisible("Links"));
    EXPECT_FALSE(chrome->bandVisible("Address"));
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_FALSE(window->logoVisible());
    EXPECT_FALSE(checked("Location Toolbar"));
    EXPECT_TRUE(checked("Links Toolbar"));

    // A refused state gives the default.
    chrome->applyToolbarState("111111111111111310135711");
    // The state handed in differs from the default in its sixteenth digit alone, 3 where the
    // default has 2. The whole state is replaced, so all 15 buttons return.
    EXPECT_EQ(chrome->toolbarState(), "111111111111111210135711");
    EXPECT_EQ(window->tbrMain()->buttonCount(), 15);
}

TEST_F(ChromeWindow, BandTogglesWriteTheStateAndMenuBarComesBackAlone) {
    start();
    chrome->toolbarsCommand("Links Toolbar", 0);
    EXPECT_FALSE(chrome->bandVisible("Links"));
    // Hiding the links band turns its 7 into 6; the other digits stay.
    EXPECT_EQ(text(kDefaultUser, "ToolbarState"), "111111111111111210135611");
    chrome->toolbarsCommand("StatusBar", 0);
    EXPECT_TRUE(window->statusBar()->isHidden());
    // The status bar has its own digit, the last but one, which goes from 1 to 0.
    EXPECT_EQ(text(kDefaultUser, "ToolbarState"), "111111111111111210135601");

    for (const char* item : {"MenuBar", "Navigation Toolbar", "Location Toolbar"})
        chrome->toolbarsCommand(item, 0);
    // With the fourth band hidden too, the bar that holds them goes away as a whole. The band
    // digits 1356 have become 0246.
    EXPECT_FALSE(chrome->rebarVisible());
    EXPECT_EQ(text(kDefaultUser, "ToolbarState"), "111111111111111210024601");

    // Showing one band must bring the holder back without reviving the others: 0246 becomes 1246.
    chrome->toolbarsCommand("MenuBar", 0);
    EXPECT_TRUE(chrome->rebarVisible());
    EXPECT_TRUE(chrome->bandVisible("Menubar"));
    for (const char* band : {"Toolbar", "Address", "Links"})
        EXPECT_FALSE(chrome->bandVisible(band)) << band;
    EXPECT_TRUE(checked("MenuBar"));
    for (const char* item : {"Navigation Toolbar", "Tidewake Logo", "Location Toolbar",
                             "Links Toolbar", "StatusBar"}) {
        EXPECT_FALSE(checked(item)) << item;
    }
    EXPECT_EQ(text(kDefaultUser, "ToolbarState"), "111111111111111210124601");
}

TEST_F(ChromeWindow, FullScreenAndTheaterComeBackToWhereTheyStarted) {
    start();
    window->showMaximized();
    // Lets the window system's state change arrive before the mode is read.
    QApplication::processEvents();
    EXPECT_EQ(chrome->currentMode(), WindowModes::Maximised);
    // The same call enters and leaves a mode: false as first argument toggles full screen, true
    // toggles theater.
    chrome->setWindowMode(false, -1);
    EXPECT_EQ(chrome->currentMode(), WindowModes::FullScreen);
    EXPECT_FALSE(chrome->tbrFullScrn()->isHidden());
    EXPECT_FALSE(chrome->rebarVisible());
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_TRUE(chrome->commandAvailable("FullScreen"));
    // Theater from full screen and back.
    chrome->setWindowMode(true, -1);
    EXPECT_EQ(chrome->currentMode(), WindowModes::Theater);
    EXPECT_TRUE(chrome->theater());
    EXPECT_TRUE(chrome->tbrFullScrn()->isHidden());
    chrome->setWindowMode(true, -1);
    EXPECT_EQ(chrome->currentMode(), WindowModes::FullScreen);
    // Full screen entered from theater ends in the normal window.
    chrome->setWindowMode(false, -1);
    // The window started maximised, but after the detour through theater it does not return there.
    // The direct trip further down does end maximised.
    EXPECT_EQ(chrome->currentMode(), WindowModes::Normal);
    EXPECT_TRUE(chrome->rebarVisible());
    EXPECT_FALSE(window->statusBar()->isHidden());
    EXPECT_EQ(number(kDefaultUser, "WindowState"), 0);

    // From maximised: the full-screen toolbar's "Normal" button goes back maximised.
    window->showMaximized();
    QApplication::processEvents();
    chrome->setWindowMode(false, -1);
    // The toolbar button takes another way out than the toggling call, and must reach the same
    // mode.
    chrome->tbrFullScrn()->press("Normal");
    EXPECT_EQ(chrome->currentMode(), WindowModes::Maximised);
    EXPECT_TRUE(window->isMaximized());
}

// The stored place is left, top, width and height in twips. At 15 twips to the pixel,
// 1500,900,12000,9000 gives a window at 100,60 of 800 by 600 pixels. The expected values use the
// window's own factor, so the test holds at other screen resolutions.
TEST_F(ChromeWindow, NormalWindowLeavesFullScreenAtItsStoredPlace) {
    setText(kDefaultUser, "WindowPos", "1500,900,12000,9000,");
    start();
    const double t = window->twipsPerPixel();
    const QPoint place(qRound(1500 / t), qRound(900 / t));
    EXPECT_EQ(window->pos(), place);
    EXPECT_EQ(window->size(), QSize(qRound(12000 / t), qRound(9000 / t)));
    chrome->setWindowMode(false, -1);
    EXPECT_TRUE(window->isFullScreen());
    chrome->setWindowMode(false, -1);
    EXPECT_FALSE(window->isFullScreen());
    // Full screen covers the whole screen, so the position has to be put back on leaving.
    EXPECT_EQ(window->pos(), place);
}

TEST_F(ChromeWindow, SecondAndThirdWindowsAreCascaded) {
    setText(kDefaultUser, "WindowPos", "1500,900,12000,9000,");
    start();
    const double t = window->twipsPerPixel();
    QList<QPoint> corners;
    for (int i = 0; i < 2; ++i) {
        auto* later = new frmBrowser();
        // Loading sets the window's place, so it comes before show() and before the corner is
        // read.
        ASSERT_TRUE(later->Form_Load());
        later->show();
        corners << later->pos();
    }
    // Each later window moves 210 twips right and down: 1500 + 210 = 1710, then 1920; 900 + 210 =
    // 1110, then 1320. The sum is made in twips and rounded once, so rounding does not pile up
    // from window to window.
    EXPECT_EQ(corners[0], QPoint(qRound(1710 / t), qRound(1110 / t)));
    EXPECT_EQ(corners[1], QPoint(qRound(1920 / t), qRound(1320 / t)));
}

TEST_F(ChromeWindow, AddToLinksTwiceKeepsOneEmptyRecordAndCutsLongTooltips) {
    tw::test::LocalHttpServer server;
    const QString fortyOne = "A harbour page whose title runs to 41 chr";
    // Guards the test's own data: the title has to be just long enough to be cut.
    ASSERT_EQ(fortyOne.size(), 41);
    server.page("/a", fortyOne);
    server.page("/b", "Tides");
    start();
    ASSERT_TRUE(go(server.url("/a")));
    chrome->linksBar().addToLinks();
    ASSERT_TRUE(go(server.url("/b")));
    chrome->linksBar().addToLinks();
    // No message so far, so the single one expected at the end must come from the refused page.
    EXPECT_TRUE(dialogs->messages().isEmpty());

    const QList<LinkRecord> shown = chrome->linksBar().linksFromBar();
    // Three default links and the two added ones; the new ones stand at the end, at 3 and 4.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[3].address, server.url("/a"));
    // The 41 characters are cut to 37 and three dots, 40 in all.
    EXPECT_EQ(shown[3].tooltip, fortyOne.left(37) + "...");
    EXPECT_EQ(shown[4].name, "Tides");
    EXPECT_EQ(shown[4].tooltip, "Tides");
    // The file begins with exactly one empty record, however often links are added.
    const QByteArray file = linksFileText();
    // The empty record is the nme, url and tip lines without values; the nme= that closes the
    // pattern opens the first real link.
    EXPECT_TRUE(file.contains("tag=\r\n\r\nnme=\r\nurl=\r\ntip=\r\nnme=")) << file.constData();
    // A real link has its name straight after the equals sign, so this pattern counts empty names
    // alone.
    EXPECT_EQ(file.count("nme=\r\n"), 1);
    // Read back, that record is an empty link 1, never shown; so every build reads the file.
    window->reloadLinksBar();
    ASSERT_GE(linksList().links.size(), 2);
    // Index 0 is the list's own leading record, so the file's empty record is read into index 1.
    // The bar skips it and still shows five.
    EXPECT_TRUE(linksList().links[1].name.isEmpty());
    EXPECT_EQ(chrome->linksBar().linksFromBar().size(), 5);

    // A page that is not a real page cannot be added.
    window->navigate(module1().blankPage);
    // Waits for the address and for the browser to be idle, so that the command judges the blank
    // page and not the one before it.
    ASSERT_TRUE(waitFor([&] {
        return window->currentAddress() == module1().blankPage && !window->web1()->Busy();
    }));
    chrome->linksBar().addToLinks();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "This URL cannot be added to the Links bar.");
}

TEST_F(ChromeWindow, LinkEditorValidatesAndSaves) {
    start();
    frmLinkEditor editor(chrome->linksBar(), window);
    EXPECT_EQ(editor.lblCount()->text(), "of 3");
    // OK stays disabled until an update has been accepted.
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    editor.cmdAddNew_Click();
    // A new link is offered the place after the last: three links, so 4.
    EXPECT_EQ(editor.txtField(3)->text(), "4");
    editor.txtField(1)->setText("http://n.example/");
    editor.txtField(3)->setText("9");
    // The name is still empty and 9 lies beyond the four possible places, so both fields are named
    // in a single message. The address is filled in and is not listed.
    EXPECT_FALSE(editor.cmdUpdate_Click());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "You have entered invalid values for the\nfollowing fields:\n\nLink Name\nLink Bar "
              "Position\n\n"
              "Please correct this data.");
    // The refused entry stays open with what was typed, so correcting these two fields is enough.
    editor.txtField(0)->setText("News");
    editor.txtField(3)->setText("1");
    EXPECT_TRUE(editor.cmdUpdate_Click());
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
    EXPECT_EQ(editor.lblCount()->text(), "of 4");
    editor.cmdOK_Click();
    EXPECT_EQ(editor.result(), "ok");
    // OK writes the file, and the reload below reads it again, so the new link is seen first both
    // on disk and on the bar.
    EXPECT_TRUE(linksFileText().contains("nme=News\r\nurl=http://n.example/"));
    window->reloadLinksBar();
    EXPECT_EQ(chrome->linksBar().linksFromBar().first().name, "News");
}

namespace {

// Types `key` into the library's key window each time it comes up (empty: cancels it).
class KeyWindowAnswer {
public:
    // The key window runs its own event loop inside the call that opens it, so the test cannot
    // reach it with plain statements. A timer keeps firing within that loop and answers from
    // there. The object must exist before that call; when it goes out of scope the timer and its
    // connection go with it.
    explicit KeyWindowAnswer(QString key) : key_(std::move(key)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Top-level widgets include hidden ones, so a key window that is no longer shown
                // must be skipped or it would be answered and counted again.
                if (w->objectName() != QLatin1String("frmEnKey") || !w->isVisible()) continue;
                ++asked;
                if (key_.isEmpty()) {
                    w->findChild<QPushButton*>("cmdCancel")->click();
                } else {
                    // The widgets are found by object name; findChild returns null for a name it
                    // does not find, so the names here must follow the key window's.
                    w->findChild<QLineEdit*>("txtKey")->setText(key_);
                    w->findChild<QPushButton*>("cmdOK")->click();
                }
            }
        });
        timer_.start(20);
    }
    int asked = 0;

private:
    QString key_;
    QTimer timer_;
};

}  // namespace

// Whatever the editor writes is the file the bars read next, in the form it was written in.
TEST_F(ChromeWindow, LinkEditorWritesTheFileTheBarsShow) {
    tw::test::LocalHttpServer server;
    server.page("/harbour", "Harbour");
    start();
    Module1& m = module1();
    const QString home = env->root() + "/home/";
    const QString own = home + "own.qdf4";
    LinksFile file(*m.libraryObject, m.appPath);
    // Writes an unencrypted file with an empty first record and one link, to be loaded through the
    // editor below.
    ASSERT_EQ(file.writeLinks({{}, {"Own", "http://own.example/", ""}}, own, false),
              LinksFile::WriteStatus::Written);
    // Taken before the edits, to show later that neither the default path nor the default file was
    // touched.
    const QString defaultFile = linksList().defaultLinksFile;
    const QByteArray defaultText = linksFileText();
    // Rebuilds the bar before listing it, so the names come from the file on disk and not from
    // what the editor left on the bar.
    auto shown = [&] {
        window->reloadLinksBar();
        QStringList names;
        for (const LinkRecord& l : chrome->linksBar().linksFromBar()) names << l.name;
        return names;
    };
    auto addWithEditor = [&](frmLinkEditor& editor, const QString& name) {
        editor.cmdAddNew_Click();
        editor.txtField(0)->setText(name);
        editor.txtField(1)->setText("http://" + name + ".example/");
        ASSERT_TRUE(editor.cmdUpdate_Click());
        editor.cmdOK_Click();
        ASSERT_EQ(editor.result(), "ok");
    };

    // Loaded, not made the default: the edits go to the loaded file and the bars show it.
    {
        frmLinkEditor editor(chrome->linksBar(), window);
        EXPECT_FALSE(editor.chkEncrypted()->isChecked());
        // Both answers are queued ahead because the load command asks within the call: first for
        // the path, then whether to make the file the default.
        dialogs->answerText(own);
        dialogs->answer(tw::platform::vbNo);
        editor.cmdLoadFile_Click();
        addWithEditor(editor, "Kept");
    }
    EXPECT_EQ(shown(), (QStringList{"Own", "Kept"}));
    EXPECT_EQ(linksList().defaultLinksFile, defaultFile);
    EXPECT_EQ(linksFileText(), defaultText);

    // Ticked: the links go encrypted, the plain file is wiped, and the new file, offered
    // as the default, is what the bars show.
    {
        // Must be alive before OK is clicked in addWithEditor, since the key is asked for during
        // the write. The count of 1 shows that a single save asks once.
        KeyWindowAnswer key("harbour key");
        frmLinkEditor editor(chrome->linksBar(), window);
        editor.chkEncrypted()->setChecked(true);
        dialogs->answer(tw::platform::vbYes);
        addWithEditor(editor, "Sealed");
        EXPECT_EQ(key.asked, 1);
    }
    // The encrypted file takes the plain name with an "s" added, own.qdf4s, and the plain one must
    // not remain beside it.
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_EQ(linksList().defaultLinksFile, own + "s");
    // The new default is also stored in the user's settings, not just held in memory.
    EXPECT_EQ(text(kDefaultUser, "User Links File"), own + "s");
    // No KeyWindowAnswer is alive here, so nothing in the test would answer a key window while the
    // bars are rebuilt.
    EXPECT_EQ(shown(), (QStringList{"Own", "Kept", "Sealed"}));

    // An encrypted current file starts ticked and stays encrypted; the existing encrypted
    // file is not overwritten and the new one takes the default's place.
    {
        KeyWindowAnswer key("harbour key");
        frmLinkEditor editor(chrome->linksBar(), window);
        EXPECT_TRUE(editor.chkEncrypted()->isChecked());
        addWithEditor(editor, "Again");
    }
    const QString again = linksList().defaultLinksFile;
    // The name own.qdf4s is taken, so the save has to choose another with the same ending. The
    // earlier file stays on disk while the default moves on.
    EXPECT_NE(again, own + "s");
    EXPECT_TRUE(again.endsWith(".qdf4s"));
    EXPECT_TRUE(QFile::exists(own + "s"));
    EXPECT_EQ(text(kDefaultUser, "User Links File"), again);
    EXPECT_EQ(shown(), (QStringList{"Own", "Kept", "Sealed", "Again"}));

    // "Add to Links" adds to the encrypted file; a cancelled key window ends quietly.
    ASSERT_TRUE(go(server.url("/harbour")));
    {
        // An empty key cancels the key window. The count shows the window did come up, so the
        // quiet ending is not due to the question being skipped.
        KeyWindowAnswer key("");
        chrome->linksBar().addToLinks();
        EXPECT_EQ(key.asked, 1);
    }
    // A cancelled save must leave the default where it was.
    EXPECT_EQ(linksList().defaultLinksFile, again);
    {
        KeyWindowAnswer key("harbour key");
        chrome->linksBar().addToLinks();
    }
    EXPECT_TRUE(linksList().defaultLinksFile.endsWith(".qdf4s"));
    // "Harbour" appears once although the command ran twice: the cancelled attempt left nothing
    // behind, neither in the file nor on the bar.
    EXPECT_EQ(shown(), (QStringList{"Own", "Kept", "Sealed", "Again", "Harbour"}));
    // Expected questions are recorded here too, so the messages are judged by title and text
    // instead of by their number.
    for (const auto& message : dialogs->messages()) {
        EXPECT_NE(message.title, "Tidewake III - Error") << message.text.toStdString();
        EXPECT_FALSE(message.text.startsWith("You don't have")) << message.text.toStdString();
    }
    // The pattern has to match the whole name, so .qdf4s files do not count; a hit would be a
    // plain copy of the links left on disk.
    EXPECT_TRUE(QDir(home).entryList({"*.qdf4"}, QDir::Files).isEmpty());
}

TEST_F(ChromeWindow, AddToLinksNeverOverwritesAFileItCouldNotRead) {
    tw::test::LocalHttpServer server;
    server.page("/harbour", "Harbour");
    start();
    const QString bad = env->root() + "/home/bad.qdf4";
    tw::test::writeAll(bad, "not a links file");
    // The session file goes before the default, so both the reload and the adding work on this
    // file.
    linksList().sessionLinksFile = bad;
    window->reloadLinksBar();
    ASSERT_TRUE(go(server.url("/harbour")));
    chrome->linksBar().addToLinks();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
    // Compares the whole content, as even a rewritten header would lose what the user had there.
    EXPECT_EQ(tw::test::readAll(bad), "not a links file");

    // A file that is not there is made, from the bar; a declined question ends quietly.
    const QString gone = env->root() + "/home/gone.qdf4";
    linksList().sessionLinksFile = gone;
    window->reloadLinksBar();
    chrome->linksBar().addToLinks();
    // Still the one message from before: a missing file is made without a word, unlike one that
    // exists but cannot be read.
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(tw::test::readAll(gone).contains("nme=Harbour\r\n"));
    // Both paths are emptied so that no links file is left to add to, which is what raises the
    // question answered with No.
    linksList().sessionLinksFile.clear();
    linksList().defaultLinksFile.clear();
    window->reloadLinksBar();
    dialogs->answer(tw::platform::vbNo);
    chrome->linksBar().addToLinks();
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_TRUE(dialogs->messages()[1].text.startsWith("You don't have a Link file loaded."));
}

TEST_F(ChromeWindow, EscInTheLinkEditorAsksBeforeLeavingAnEdit) {
    start();
    frmLinkEditor editor(chrome->linksBar(), window);
    // Modal, as the links bar opens it.
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    editor.activateWindow();
    // The key press below is meant for an active window, and activation arrives some time after
    // the request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // Starts an edit, so that Esc has something to ask about.
    editor.cmdAddNew_Click();
    dialogs->answer(tw::platform::vbNo);
    QTest::keyClick(&editor, Qt::Key_Escape);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "This Link has been edited. Do you want to\nexit the Editor without making any "
              "changes?");
    EXPECT_TRUE(editor.isVisible());
    // No answer is queued this time, and the editor closes. The empty result tells leaving it
    // apart from OK, which gives "ok".
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(editor.result().isEmpty());
}

TEST_F(ChromeWindow, DataFilesThatCannotBeMadeAreReported) {
    start();
    // The parent folders do not exist either, so the file can neither be found nor created.
    const QString nowhere = env->root() + "/no/such/folder/";
    // The counter belongs to the class and outlives single objects, so it is reset to keep earlier
    // reads from affecting this one.
    DefaultDataFile::resetRetryCounter();
    LinksFile file(*module1().libraryObject, nowhere);
    QList<LinkRecord> links;
    file.readLinks(links, nowhere + "twlnk_Tidewake.hvn");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
    EXPECT_EQ(dialogs->messages()[0].style, tw::platform::vbInformation);
    EXPECT_TRUE(dialogs->messages()[0].text.startsWith(
        "An unexpected error has occurred. The\nfollowing file was not found:\n\n"));
    // The long path is shortened, its end giving way.
    EXPECT_TRUE(dialogs->messages()[0].text.endsWith("..."))
        << dialogs->messages()[0].text.toStdString();

    // The history side has its own report: the call returns false and adds a second message, which
    // names the module and the error number.
    EXPECT_FALSE(compactHistory(nowhere + "history.dat", ClearHistory, QDateTime()));
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_TRUE(dialogs->messages()[1].text.contains("The error occurred in Module h011C"));
    EXPECT_TRUE(dialogs->messages()[1].text.contains("The error number is 75"));
}

TEST_F(ChromeWindow, MenuKeysWorkInFullScreenAndTheaterWhoseToolbarFollowsThePage) {
    tw::test::LocalHttpServer server;
    server.page("/a", "A");
    server.page("/b", "B");
    start();
    ASSERT_TRUE(go(server.url("/a")));
    ASSERT_TRUE(go(server.url("/b")));
    window->activateWindow();
    // Qt matches shortcuts against the active window, so the keys below would be lost before
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F11);
    ASSERT_EQ(chrome->currentMode(), WindowModes::FullScreen);
    cToolbar* bar = chrome->tbrFullScrn();
    EXPECT_TRUE(bar->enabled("Back"));
    // The second of two visits is showing, so there is a page to go back to and none ahead.
    EXPECT_FALSE(bar->enabled("Forward"));
    // A menu key with the menu bar hidden; the full-screen buttons follow the visit.
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    // Navigation finishes later than the key press. The address is awaited first and then the
    // button, which is updated separately.
    ASSERT_TRUE(waitFor([&] { return window->currentAddress() == server.url("/a"); }));
    EXPECT_TRUE(waitFor([&] { return bar->enabled("Forward"); }));
    bar->press("Forward");
    ASSERT_TRUE(waitFor([&] { return window->currentAddress() == server.url("/b"); }));
    // F11 leaves full screen again; F12 enters and leaves theater mode.
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_EQ(chrome->currentMode(), WindowModes::Normal);
    QTest::keyClick(window, Qt::Key_F12);
    EXPECT_EQ(chrome->currentMode(), WindowModes::Theater);
    QTest::keyClick(window, Qt::Key_F12);
    EXPECT_EQ(chrome->currentMode(), WindowModes::Normal);
}

TEST_F(ChromeWindow, OverflowToggleReachesItsHandlerWithTheNewState) {
    start();
    cToolbar* bar = window->tbrMain();
    ASSERT_GE(bar->indexOfKey("DizUzar"), 0);
    chrome->setSidePanel(new QWidget(window), new QWidget(window), 20);
    // The panel starts hidden, so its being visible at the end can be put down to the menu choice.
    ASSERT_FALSE(chrome->sidePanelVisible());
    bar->setFixedWidth(60);
    // The condition is false on purpose: the wait runs the event loop for 200 ms so the toolbar
    // can lay itself out at its new width. Its result is of no use here.
    waitFor([] { return false; }, 200);
    ASSERT_FALSE(bar->fits("DizUzar"));
    // Chooses "DizUzar" from the popup once it is up.
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The menu may not be up at the first tick; the timer simply tries again.
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (action->text() != "DizUzar") continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        // Without the item the menu has to be closed, or the emit below would not return and the
        // test would hang instead of failing.
        menu->close();
    });
    pick.start(20);
    // The popup runs inside this emit, which returns once the menu is closed. The timer must
    // therefore be running beforehand.
    emit bar->ChevronClick(0, 0);
    pick.stop();
    // Button and panel are checked together: choosing from the menu must flip the toggle and pass
    // its new state on, as a click on the button would.
    EXPECT_TRUE(bar->pressed("DizUzar"));
    EXPECT_TRUE(chrome->sidePanelVisible());
}

// An editor that cannot load its background picture is the Edit Bookmarks command's
// run-time error: reported with the command's code, and no editor is left behind.
TEST_F(ChromeWindow, EditorWithoutItsPictureIsTheEditCommandsError) {
    start();
    bookmarkList().records.append(tw::test::rec(1, "a"));
    // backgroundPicture() gives a reference to a value shared by all editors, so the old name is
    // kept to be put back.
    const QString kept = frmBmkEdit::backgroundPicture();
    frmBmkEdit::backgroundPicture() = "rid_absent";
    dialogs->answer(tw::platform::vbYes);  // continue
    tw::platform::cMenu* hvn = window->menuObject();
    hvn->fireClick(hvn->indexOfKey("24"));
    // Restored before the first ASSERT, which would otherwise leave the missing picture's name in
    // place for later tests if it failed.
    frmBmkEdit::backgroundPicture() = kept;
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString report = dialogs->messages()[0].text;
    EXPECT_TRUE(report.contains("\"Couldn't load Background Bitmap.\"")) << report.toStdString();
    EXPECT_TRUE(report.contains("The error occurred in Module h0020")) << report.toStdString();
    EXPECT_EQ(frmBmkEdit::instance(), nullptr);
    // A null instance() does not prove that the window is gone, so the top-level widgets are
    // searched for a leftover editor as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmBmkEdit*>(w), nullptr);
    // With its picture the same command opens the editor.
    hvn->fireClick(hvn->indexOfKey("24"));
    ASSERT_NE(frmBmkEdit::instance(), nullptr);
    // The count is unchanged, so the second opening reported nothing.
    EXPECT_EQ(dialogs->messages().size(), 1);
    frmBmkEdit::instance()->close();
}
