// The bookmark editor, its properties dialog and its find dialog driven through their
// windows: every change lands in the bookmark file at once, and a second process adding
// bookmarks meanwhile loses nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/EditorMenus.h"
#include "browser/bookmarks/ImportProgress.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmBmkFind.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/program/Module1.h"
#include "browser/program/RuntimeError.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/browser/bookmarks/EditorWorld.h"
#include "tests/browser/bookmarks/LargeExports.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::platform::cMenu;

namespace {

// "1 A, 2 a1, 1 B<folder>": level, title, and a folder mark.
QList<BookmarkRecord> parseList(const QString& text) {
    // Index 0 holds a blank record that stands for the root, so the listed records start at index
    // 1. Empty text gives a list with the root alone.
    QList<BookmarkRecord> out{BookmarkRecord{}};
    if (text.isEmpty()) return out;
    for (const QString& part : text.split(", ")) {
        BookmarkRecord r;
        // Only the first space splits the part, so a title may hold spaces: "1 My news" gives
        // level 1 and the title "My news".
        r.lev = static_cast<qint16>(part.section(' ', 0, 0).toInt());
        QString title = part.section(' ', 1);
        // A trailing slash marks a folder and is not part of the title: "1 F/" becomes the title
        // "F" with the url "<folder>".
        if (title.endsWith("/")) {
            title.chop(1);
            r.url = "<folder>";
        } else if (title == "-") {
            // A separator written as "-" is stored unnamed, with an empty title; its url alone
            // tells what it is.
            title.clear();
            r.url = "<separator>";
        } else {
            r.url = "http://" + title.toLower() + ".example/";
        }
        r.ttl = title;
        // The kind follows from the url, so the url must be set first. shape() reads the kind, not
        // the url, to tell folders and separators from bookmarks.
        r.kind = kindFromUrl(r.url);
        out << r;
    }
    return out;
}

// The reverse of parseList(): a list written by one and read by the other gives the same text,
// which lets tests compare whole lists as strings. The root at index 0 is skipped, so a list with
// only the root gives an empty string.
QString shape(const QList<BookmarkRecord>& records) {
    QStringList parts;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const BookmarkRecord& r = records[i];
        // A separator is shown as "-" whatever its title, so a named one cannot be told from an
        // unnamed one here.
        parts << QString::number(r.lev) + " " +
                     (r.kind == Separator ? QString("-") : r.ttl + (r.kind == Folder ? "/" : ""));
    }
    return parts.join(", ");
}

class EditorWindow : public EditorWorld<> {
protected:
    QString file;
    QStringList propAnswers;  // titles typed into the properties dialog; "" cancels

    void SetUp() override {
        EditorWorld::SetUp();
        file = env.root() + "/mine.qdf3";
        // Stands in for showing the properties dialog to a user. Each call takes one title from
        // the front of propAnswers, so the titles must be in the order in which the commands open
        // the dialog; an empty title or an exhausted list cancels. The function keeps a pointer to
        // this fixture and may only run while the test lives.
        frmBmkEdit::propertiesRunner() = [this](frmProp& dialog) {
            const QString title = propAnswers.isEmpty() ? QString() : propAnswers.takeFirst();
            if (title.isEmpty()) {
                dialog.cancel();
                return false;
            }
            // The title goes in by key presses because OK is enabled by typing, not by setText().
            // Selecting the old text first makes the typing replace it.
            dialog.Text1()->setFocus();
            dialog.Text1()->selectAll();
            QTest::keyClicks(dialog.Text1(), title);
            // A url is supplied only where the field is open for input and still empty, so
            // renaming a bookmark keeps the url it has.
            if (dialog.Text2()->isEnabled() && dialog.Text2()->text().isEmpty())
                dialog.Text2()->setText("http://" + title.toLower() + ".example/");
            dialog.Command1(0)->click();
            // The tag is filled only when OK was accepted; a refused OK leaves it empty and counts
            // as a cancel.
            return !dialog.tag().isEmpty();
        };
    }

    // Puts the records into the process-wide list and saves them before the editor is made, so
    // list, file and tree agree when a test begins. Tests that call the editor or its tree must
    // call this first.
    void open(const QString& records) {
        BookmarkList& list = bookmarkList();
        list.records = parseList(records);
        list.currentBookmarkFile = file;
        BookmarkSaver saver(library, env.programFolder());
        ASSERT_TRUE(saver.bmkSave(list));
        editor = new frmBmkEdit();
        editor->show();
    }
    QString inFile() {
        // Reads the file into a list of its own, not into bookmarkList(), so the result shows what
        // was really saved and cannot be hidden by the state in memory.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        BookmarkLoader loader(library, env.programFolder());
        EXPECT_TRUE(loader.readBookmarkFile(file, records));
        return shape(records);
    }
    // Another browser's file is read on a thread: the import ends when its job says so.
    void finishImport() {
        BookmarkImportJob* job = editor->findChild<BookmarkImportJob*>();
        // Without a running job no finished signal would come and the loop below would never end.
        if (!job || !job->running()) return;
        QEventLoop loop;
        // Queued, so quit is handled on a later turn of the loop, after slots called directly by
        // the signal have done their work.
        QObject::connect(job, &BookmarkImportJob::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        loop.exec();
    }
    void select(const QList<int>& indexes) {
        editor->tvBookmarks()->clearSelection();
        // The indexes are those of the records, with 0 for the root. Nodes become current in turn,
        // so with several indexes the last one ends as the current node.
        for (int i : indexes) {
            editor->tvBookmarks()->setCurrentItem(editor->item(i));
            editor->item(i)->setSelected(true);
        }
    }
};

struct Step {
    QList<int> select;  // the first is made current; -1 keeps the selection
    const char* command;
    const char* expanded = nullptr;  // "y": expand the current node first
};

// One row of the table: the list before, the commands to run, what the dialogs are told, and the
// list, file and messages expected at the end.
struct EditorCase {
    const char* name;
    const char* before;
    QList<Step> steps;
    QStringList typed;  // property dialog titles, in order
    // Button answers for the scripted message boxes, queued before the first step and used in the
    // order in which the boxes appear.
    QList<int> answers;
    const char* after;
    const char* saved;  // the file afterwards; nullptr: as `after`
    // The texts of the messages shown, each followed by "|". The empty default means that no
    // message at all may appear.
    const char* message = "";
};

class EditorCommands : public EditorWindow, public ::testing::WithParamInterface<EditorCase> {};

// Runs the steps of a row through the editor's commands and then compares four things: the list in
// memory, the file, the number of tree nodes and the messages. A command that updates only some of
// them fails here.
TEST_P(EditorCommands, ChangeListTreeAndFile) {
    const EditorCase& c = GetParam();
    open(c.before);
    propAnswers = c.typed;
    for (int a : c.answers) dialogs.answer(a);
    for (const Step& s : c.steps) {
        // An empty selection or one that starts with -1 leaves the selection as the previous
        // command left it, as Undo and Redo rows need.
        if (!s.select.isEmpty() && s.select.front() >= 0) select(s.select);
        // This comes after the selection because it opens the current node. Whether a folder is
        // open decides if an insert goes inside it or after it.
        if (s.expanded) editor->item(editor->current())->setExpanded(true);
        editor->command(s.command);
    }
    EXPECT_EQ(shape(bookmarkList().records), QString(c.after));
    EXPECT_EQ(inFile(), QString(c.saved ? c.saved : c.after));
    // The tree shows the list: one node per record after the root.
    int nodes = 0;
    // The root has a node too and is counted on both sides: "1 F/, 2 a, 1 b" makes four records
    // with index 0, and four nodes.
    for (QTreeWidgetItemIterator it(editor->tvBookmarks()); *it; ++it) ++nodes;
    EXPECT_EQ(nodes, bookmarkList().records.size());
    QString shown;
    // The texts are joined and compared as a whole, so an unexpected extra message fails the row
    // as much as a missing one.
    for (const auto& m : dialogs.messages()) shown += m.text + "|";
    EXPECT_EQ(shown, QString(c.message));
}

// Indexes in a step refer to the list as the earlier steps left it. In CutPasteTwice, cutting
// index 1 leaves "1 b", so index 1 is now b; the first paste gives b, a, and the second, again
// after b, gives b, a, a. Deleting a folder takes its deeper records along: index 1 of "1 F/, 2 a,
// 2 b, 1 c" removes three records and leaves c. Pasting on an empty folder puts the record inside,
// one level down, unlike an insert on a closed folder.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorCommands,
    ::testing::Values(
        EditorCase{"InsertIntoExpandedFolder",
                   "1 F/, 2 a, 1 b",
                   {{{1}, "Insert Bookmark", "y"}},
                   {"New"},
                   {},
                   "1 F/, 2 New, 2 a, 1 b",
                   nullptr},
        EditorCase{"InsertAfterClosedFolder",
                   "1 F/, 2 a, 1 b",
                   {{{1}, "Insert Folder"}},
                   {"G"},
                   {},
                   "1 F/, 2 a, 1 G/, 1 b",
                   nullptr},
        EditorCase{"CancelledInsertChangesNothing",
                   "1 a",
                   {{{1}, "Insert Bookmark"}},
                   {""},
                   {},
                   "1 a",
                   nullptr},
        EditorCase{"UnnamedSeparator",
                   "1 a, 1 b",
                   {{{1}, "Insert Separator"}},
                   {},
                   {tw::platform::vbNo},
                   "1 a, 1 -, 1 b",
                   nullptr,
                   "Add a named Separator?|"},
        EditorCase{"DeleteFolderUndoRedo",
                   "1 F/, 2 a, 2 b, 1 c",
                   {{{1}, "Delete"}},
                   {},
                   {},
                   "1 c",
                   nullptr},
        EditorCase{"UndoIsSaved",
                   "1 F/, 2 a, 2 b, 1 c",
                   {{{1}, "Delete"}, {{-1}, "Undo"}},
                   {},
                   {},
                   "1 F/, 2 a, 2 b, 1 c",
                   nullptr},
        EditorCase{"RedoAfterUndo",
                   "1 F/, 2 a, 2 b, 1 c",
                   {{{1}, "Delete"}, {{-1}, "Undo"}, {{-1}, "Redo"}},
                   {},
                   {},
                   "1 c",
                   nullptr},
        EditorCase{"CutPasteTwice",
                   "1 a, 1 b",
                   {{{1}, "Cut"}, {{1}, "Paste"}, {{1}, "Paste"}},
                   {},
                   {},
                   "1 b, 1 a, 1 a",
                   nullptr},
        EditorCase{"CopyLeavesFile", "1 a, 1 b", {{{1}, "Copy"}}, {}, {}, "1 a, 1 b", nullptr},
        EditorCase{"PasteIntoEmptyFolder",
                   "1 a, 1 E/",
                   {{{1}, "Copy"}, {{2}, "Paste"}},
                   {},
                   {},
                   "1 a, 1 E/, 2 a",
                   nullptr},
        EditorCase{"ActivateFolder",
                   "1 F/, 2 a",
                   {{{1}, "Activate Bookmark"}},
                   {},
                   {},
                   "1 F/, 2 a",
                   nullptr,
                   "There is no url attached to that bookmark.\nIt cannot be activated.|"},
        EditorCase{"PropertiesRename",
                   "1 a, 1 b",
                   {{{2}, "Properties"}},
                   {"Renamed"},
                   {},
                   "1 a, 1 Renamed",
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorWindow, DragMovesTheSelectionByThePasteRules) {
    open("1 a, 1 b, 1 E/");
    select({1});
    // The target is given by its index before the move. Record a leaves index 1, the empty folder
    // E slides from 3 to 2, and a comes in below it at level 2.
    editor->dropOn(3);
    EXPECT_EQ(shape(bookmarkList().records), "1 b, 1 E/, 2 a");
    EXPECT_EQ(inFile(), "1 b, 1 E/, 2 a");
}

// An expected menu item: the key by which it is looked up, its full caption and the number of its
// help text. The key has neither ampersand nor accelerator, as with "02Cut" for "Cut\tCtrl+X".
struct ItemCase {
    const char* key;
    const char* caption;
    int help;
};

// Keys, captions with their accelerators after a tab, and help texts of both menus.
TEST_F(EditorWindow, ItemsCarryKeysCaptionsAndHelpTexts) {
    open("1 a");
    const cMenu* menu = editor->bmkMenu();
    const ItemCase cases[] = {
        {"00Open", "&Open...", 101},
        {"00Close", "&Close", 107},
        {"02Cut", "Cut\tCtrl+X", 110},
        {"02Delete", "Delete\tDel", 113},
        {"02Find Again", "Find Again\tF3", 116},
        {"02View Comments", "View Comments", 124},
        {"38Properties", "Properties", 117},
        {"38Insert Separator", "Insert Separator", 123},
        {"3AActivate Bookmark", "Activate Bookmark", 118},
        {"3APaste", "Paste\tCtrl+V", 112},
    };
    for (const ItemCase& c : cases) {
        const int i = menu->indexOfKey(c.key);
        // Stops at an unknown key, before its index is used to ask for a caption.
        ASSERT_GT(i, 0) << c.key;
        EXPECT_EQ(menu->caption(i), c.caption) << c.key;
        EXPECT_EQ(menu->helpText(i), EditorMenus::helpText(c.help)) << c.key;
    }
    // The loop compares the menu with helpText() itself and would not notice a wrong text there,
    // so two texts are spelled out here.
    EXPECT_EQ(EditorMenus::helpText(110),
              "Cut the selected Bookmark(s) and place them on the Clipboard");
    EXPECT_EQ(EditorMenus::helpText(124), "Show or hide the Comments panel");
    // A separator is an ordinary entry in the menu object, recognised by the marker at the start
    // of its caption.
    EXPECT_TRUE(menu->caption(menu->indexOfKey("02s0")).startsWith(cMenu::separatorMarker));
    // The bar shows File, Edit and Item; the right-click group is the popup's alone.
    QStringList titles;
    for (QAction* a : editor->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Item"}));
}

// The bar's Edit menu as Qt draws it: opening it enables by state, a highlighted item shows
// its help text in the status bar, and a chosen item runs its command.
TEST_F(EditorWindow, BarMenusEnableHighlightAndRun) {
    open("1 a, 1 b");
    // Edit is the second menu of the bar, after File.
    QMenu* edit = editor->menuBar()->actions()[1]->menu();
    ASSERT_NE(edit, nullptr);
    // Finds an item by its whole text, including the tab and the accelerator, and gives nullptr
    // when there is none.
    auto actionOf = [&](const QString& text) -> QAction* {
        for (QAction* a : edit->actions()) {
            if (a->text() == text) return a;
        }
        return nullptr;
    };
    select({0});
    // Enabling is worked out when the menu is about to show. The signal is sent by hand, without
    // opening the menu, and has to be sent again after a change of selection or list before the
    // items are checked.
    emit edit->aboutToShow();
    ASSERT_NE(actionOf("Cut\tCtrl+X"), nullptr);
    EXPECT_FALSE(actionOf("Cut\tCtrl+X")->isEnabled());
    EXPECT_FALSE(actionOf("&Undo")->isEnabled());
    select({1});
    emit edit->aboutToShow();
    QAction* cut = actionOf("Cut\tCtrl+X");
    EXPECT_TRUE(cut->isEnabled());
    cut->hover();
    EXPECT_EQ(editor->statusBar()->currentMessage(), EditorMenus::helpText(110));
    actionOf("Delete\tDel")->trigger();
    EXPECT_EQ(inFile(), "1 b");
    emit edit->aboutToShow();
    EXPECT_TRUE(actionOf("&Undo")->isEnabled());
    // One command hides the panel and clears the check mark in the menu object; both are checked,
    // since they are separate states that must agree.
    actionOf("View Comments")->trigger();
    EXPECT_FALSE(editor->comments()->isVisible());
    EXPECT_FALSE(editor->bmkMenu()->checked(editor->bmkMenu()->indexOfKey("02View Comments")));
}

// The right-click menu opens on the node under the pointer; on a folder its first item
// reads "Open Folder" or "Close Folder" and does that.
TEST_F(EditorWindow, RightClickMenuFollowsTheNode) {
    open("1 a, 1 F/, 2 b");
    QStringList seen;
    QString choose;
    QTimer pick;
    // The popup holds the test inside rightClick() until it closes, so a repeating timer has to
    // answer it from within. A tick without an open popup does nothing. Otherwise it notes the
    // items and then either picks the one named in choose or closes the menu, which lets
    // rightClick() return.
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QStringList texts;
        for (QAction* a : menu->actions()) {
            // A menu is noted as one line of text, with "-" for a separator and "(off)" after a
            // disabled item.
            texts << (a->isSeparator() ? "-" : a->text() + (a->isEnabled() ? "" : "(off)"));
        }
        seen << texts.join(",");
        for (QAction* a : menu->actions()) {
            // With choose empty no item matches, and the loop falls through to the Escape key
            // below.
            if (choose.isEmpty() || a->text() != choose) continue;
            // Making the item active and pressing Return runs it the way a keyboard user would.
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    pick.start(20);
    QTreeWidget* tree = editor->tvBookmarks();
    // Sends the tree's context menu signal with the middle of the node's row, so the editor has to
    // find the node from the position. The node must be visible for its row to have a place.
    auto rightClick = [&](int index) {
        const QRect r = tree->visualItemRect(editor->item(index));
        emit tree->customContextMenuRequested(r.center());
    };
    rightClick(0);
    choose = "Open Folder";
    // The folder starts closed. The next right-click depends on this one having opened it, because
    // only then does the menu offer "Close Folder".
    rightClick(2);
    EXPECT_TRUE(editor->item(2)->isExpanded());
    choose = "Close Folder";
    rightClick(2);
    EXPECT_FALSE(editor->item(2)->isExpanded());
    choose.clear();
    rightClick(1);
    pick.stop();
    // One entry for each of the four right-clicks; checked first because the entries are then read
    // by index.
    ASSERT_EQ(seen.size(), 4);
    // On the root, the commands that need a bookmark are off, while the three inserts stay
    // available.
    EXPECT_EQ(seen[0],
              "Activate Bookmark(off),-,Cut\tCtrl+X(off),Copy\tCtrl+C(off),Paste\tCtrl+V(off),"
              "Delete\tDel(off),-,Insert Bookmark,Insert Folder,Insert Separator,-,"
              "Properties(off)");
    EXPECT_TRUE(seen[1].startsWith("Open Folder,-,Cut\tCtrl+X,"));
    EXPECT_TRUE(seen[2].startsWith("Close Folder,"));
    EXPECT_TRUE(seen[3].startsWith("Activate Bookmark,"));
    // The right-click made node 1 current, and closing the menu without a choice did not undo
    // that.
    EXPECT_EQ(editor->current(), 1);
}

// The menu object is active while the editor is the active window, and only then do its
// accelerators reach the editor.
TEST_F(EditorWindow, MenuObjectFollowsTheActiveWindow) {
    open("1 a, 1 b");
    editor->activateWindow();
    // Activation arrives from the window system some time after the request, so the test has to
    // wait for it before it looks at the menu or sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_TRUE(editor->bmkMenu()->active());
    select({1});
    QTest::keyClick(editor->tvBookmarks(), Qt::Key_Delete);
    EXPECT_EQ(inFile(), "1 b");
    // The root cannot be deleted: the accelerator finds the item disabled.
    select({0});
    QTest::keyClick(editor->tvBookmarks(), Qt::Key_Delete);
    EXPECT_EQ(inFile(), "1 b");

    // A second top-level window takes the activation away from the editor; the menu object must go
    // inactive with it and come back afterwards.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(editor->bmkMenu()->active());
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_TRUE(editor->bmkMenu()->active());
}

// Without its background picture the editor is not made, and the error says why.
TEST_F(EditorWindow, MissingBackgroundPictureLeavesNoEditor) {
    open("1 a");
    // Shows that the picture is there under normal conditions, so the failure below comes from the
    // changed name alone.
    EXPECT_FALSE(editor->tvBookmarks()->viewport()->palette().base().texture().isNull());
    // The open editor has to go first, so that showFor() must make a new one and load the picture
    // again.
    delete editor;
    // backgroundPicture() gives access to a setting shared by all editors, so the old name is kept
    // and put back after the attempt.
    const QString kept = frmBmkEdit::backgroundPicture();
    frmBmkEdit::backgroundPicture() = "rid_absent";
    try {
        frmBmkEdit::showFor(nullptr);
        ADD_FAILURE() << "the editor was made";
    } catch (const BrowserError& e) {
        EXPECT_EQ(e.error().description, "Couldn't load Background Bitmap.");
        EXPECT_EQ(e.error().number, tw30plus::kErrPictureMissing);
    }
    frmBmkEdit::backgroundPicture() = kept;
    // A failed construction must leave nothing behind: neither a registered instance nor, as the
    // loop checks, a half-made window among the top-level widgets.
    EXPECT_EQ(frmBmkEdit::instance(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmBmkEdit*>(w), nullptr);
}

// Find through the window: the dialog's history and options drive the editor's search.
TEST_F(EditorWindow, FindThroughTheDialog) {
    open("1 newsletter, 1 My news, 1 other");
    editor->command("Find");
    frmBmkFind* find = editor->findDialog();
    ASSERT_NE(find, nullptr);
    // With this box checked the text must stand as a word of its own: "news" passes over
    // "newsletter" at index 1 and stops at "My news", index 2.
    find->Check1(0)->setChecked(true);
    select({0});
    find->Combo1()->setEditText("news");
    EXPECT_TRUE(find->Command1(0)->isEnabled());
    find->findNextClick();
    EXPECT_EQ(editor->current(), 2);  // not "newsletter"
    EXPECT_EQ(frmBmkFind::searchHistory().newest(), "news");
    // Down from the last node with no match: the three-line message.
    find->Check1(0)->setChecked(false);
    find->Combo2()->setCurrentIndex(1);
    find->Combo1()->setEditText("absent");
    find->findNextClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "The search string was not found.\nYou can try searching in All\ndirections.");
    // The history now holds "news" and "absent", so a search without a match is remembered too.
    // The count relies on an empty history at the start of the test.
    EXPECT_EQ(find->Combo1()->count(), 2);
    find->Combo2()->setCurrentIndex(0);
    find->Check1(0)->setChecked(false);
    // Find Again takes the newest entry of the history, not the text in the dialog, which still
    // reads "absent". From node 1 the search has to come round to the root to find it.
    frmBmkFind::searchHistory().add("Bookmarks");
    select({1});
    editor->command("Find Again");
    EXPECT_EQ(editor->current(), 0);  // the root takes part
}

TEST_F(EditorWindow, PropertiesOkNeedsTypingAndBothFields) {
    frmProp dialog;
    dialog.fill("Title", "http://x.example/", "one\ntwo", false);
    EXPECT_EQ(dialog.Text3()->toPlainText(), "one\ntwo");
    // Text set by code does not count as typing, so OK stays disabled.
    dialog.Text1()->setText("changed by the program");
    EXPECT_FALSE(dialog.Command1(0)->isEnabled());
    // Calling ok() while the button is disabled has no effect: the tag stays empty and no message
    // appears, as the count of one further down confirms.
    dialog.ok();
    EXPECT_TRUE(dialog.tag().isEmpty());
    dialog.Text1()->setFocus();
    dialog.Text1()->selectAll();
    // Blanks are enough to enable the button, because it reacts to typing and not to content. The
    // content is only checked by ok(), which treats the blank title as missing and leaves the
    // field empty.
    QTest::keyClicks(dialog.Text1(), "   ");
    EXPECT_TRUE(dialog.Command1(0)->isEnabled());
    dialog.Text2()->clear();
    dialog.ok();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "You must provide a Title and a URL.\nPlease try again.");
    EXPECT_TRUE(dialog.Text1()->text().isEmpty());
    EXPECT_TRUE(dialog.tag().isEmpty());
}

// The Edit menu of the properties dialog is a menu object: its commands act on the focused
// field, and a change made through it does not count as typing.
TEST_F(EditorWindow, PropertiesEditMenuActsOnTheFocusedField) {
    frmProp dialog;
    dialog.fill("Title", "http://x.example/", "", false);
    dialog.show();
    const cMenu* menu = dialog.pMenu();
    ASSERT_NE(menu, nullptr);
    // The key "02" is the Edit menu itself; its commands are the children of that entry.
    const int edit = menu->indexOfKey("02");
    ASSERT_GT(edit, 0);
    EXPECT_EQ(menu->caption(edit), "&Edit");
    QStringList items;
    for (int i : menu->children(edit)) {
        items << menu->key(i) + "=" + menu->caption(i);
        EXPECT_TRUE(menu->helpText(i).isEmpty());
    }
    EXPECT_EQ(items, QStringList({"02Cut=Cut\tCtrl+X", "02Copy=Copy\tCtrl+C",
                                  "02Paste=Paste\tCtrl+V", "02Delete=Delete\tDel"}));
    // The commands act on the field that has the focus, so it must be set before one is fired.
    dialog.Text1()->setFocus();
    // Selects "Tit", the first three characters of "Title". Cut leaves "le" with the cursor at the
    // front, so Paste restores the whole word.
    dialog.Text1()->setSelection(0, 3);
    // pMenu() hands out a const pointer while fireClick() needs a changeable menu, hence the cast.
    // The call runs the command as if the item had been chosen.
    const_cast<cMenu*>(menu)->fireClick(menu->indexOfKey("02Cut"));
    EXPECT_EQ(dialog.Text1()->text(), "le");
    EXPECT_EQ(QApplication::clipboard()->text(), "Tit");
    const_cast<cMenu*>(menu)->fireClick(menu->indexOfKey("02Paste"));
    EXPECT_EQ(dialog.Text1()->text(), "Title");
    EXPECT_FALSE(dialog.Command1(0)->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A fault while the find dialog loads goes to the error report with the dialog's code; the
// user continues and the dialog is there.
TEST_F(EditorWindow, FindDialogLoadFaultIsReported) {
    open("1 a");
    FindOptions& options = frmBmkFind::searchOptions();
    const FindOptions kept = options;
    // A direction that the dialog cannot show makes its loading fail. The options are shared by
    // later dialogs, so they are put back before the checks, where a failed assertion could leave
    // the test early.
    options.direction = static_cast<FindDirection>(7);
    // Must be queued before the command, since the error report asks its question while the
    // command runs.
    dialogs.answer(tw::platform::vbYes);  // continue
    editor->command("Find");
    options = kept;
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString report = dialogs.messages()[0].text;
    EXPECT_EQ(dialogs.messages()[0].title, "Tidewake III - Error");
    EXPECT_TRUE(report.contains("The error number is 380")) << report.toStdString();
    EXPECT_TRUE(report.contains("\"Invalid property value\"")) << report.toStdString();
    EXPECT_TRUE(report.contains("The error occurred in Module h0406")) << report.toStdString();
    // Continuing after the report leaves the dialog usable: the fault does not take it away.
    EXPECT_NE(editor->findDialog(), nullptr);
}

// Another process changed the file: the editor's next change is made to the file as it is
// now, and a rebuild keeps the current node by its record.
TEST_F(EditorWindow, ChangesMergeWithTheFileOfAnotherProcess) {
    // Record c is at index 3 here. After the other process has written, c is at 5 and index 3 is
    // a, so the new bookmark lands at the end only if the editor finds its place by the record and
    // not by the old index.
    open("1 a, 1 b, 1 c");
    select({3});
    // Another process puts two bookmarks in front.
    BookmarkList other;
    other.records = parseList("1 x, 1 y, 1 a, 1 b, 1 c");
    other.currentBookmarkFile = file;
    BookmarkSaver saver(library, env.programFolder());
    ASSERT_TRUE(saver.bmkSave(other));
    propAnswers = {"New"};
    editor->command("Insert Bookmark");
    EXPECT_EQ(inFile(), "1 x, 1 y, 1 a, 1 b, 1 c, 1 New");
    // The broadcast of another change: the list is read again and the tree keeps "c".
    select({5});
    other.records = parseList("1 z, 1 x, 1 y, 1 a, 1 b, 1 c, 1 New");
    ASSERT_TRUE(saver.bmkSave(other));
    BookmarkList& list = bookmarkList();
    // The shared list is brought up to date by hand, as listChanged() only announces a change.
    // With z in front, c moves from index 5 to 6, and the current node must move with it.
    list.records = other.records;
    frmBmkEdit::listChanged();
    EXPECT_EQ(editor->current(), 6);
    EXPECT_EQ(editor->item(6)->text(0), "c");
}

// Two processes at once: a child adds 100 bookmarks while the editor inserts 30.
TEST_F(EditorWindow, TwoProcessesEditingLoseNothing) {
    open("1 start");
    QProcess child;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The child is this same test program, started in another role through its environment. It
    // adds TW_CHILD_COUNT bookmarks titled with the tag and a number, here child0 to child99.
    e.insert("TW_BOOKMARKS_CHILD", "add-bookmarks");
    e.insert("TW_CHILD_FILE", file);
    e.insert("TW_CHILD_PROGRAM", env.programFolder());
    e.insert("TW_CHILD_COUNT", "100");
    e.insert("TW_CHILD_TAG", "child");
    child.setProcessEnvironment(e);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waits until the child runs, so that its additions can overlap with the inserts below.
    ASSERT_TRUE(child.waitForStarted());
    for (int i = 0; i < 30; ++i) {
        // One title per insert, since the dialog uses it up. The selection stays on "start", which
        // keeps index 1 because new records come after it.
        propAnswers = {QString("ed%1").arg(i)};
        select({1});
        editor->command("Insert Bookmark");
    }
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList saved = inFile().split(", ");
    // How the two sets of additions mix depends on timing, so titles are looked up in a set,
    // without regard to order.
    const QSet<QString> entries(saved.begin(), saved.end());
    // The first bookmark, 100 from the child and 30 from the editor make 131. The list is counted
    // rather than the set, so a record written twice would show.
    EXPECT_EQ(saved.size(), 131);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(entries.contains(QString("1 child%1").arg(i))) << i;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(entries.contains(QString("1 ed%1").arg(i))) << i;
}

TEST_F(EditorWindow, SavesUnderAnotherNameAndAsHtml) {
    open("1 F/, 2 a, 1 b");
    // The answers are used in the order of the questions: first the file name, then the notice,
    // then the default file. The chosen "copy.txt" is saved as "copy.qdf3", which is why that name
    // is read back.
    dialogs.answerText(env.root() + "/copy.txt");
    dialogs.answer(tw::platform::vbOK);  // the extension notice
    dialogs.answer(tw::platform::vbNo);  // not the default file
    editor->command("Save As");
    QList<BookmarkRecord> records{BookmarkRecord{}};
    BookmarkLoader loader(library, env.programFolder());
    ASSERT_TRUE(loader.readBookmarkFile(env.root() + "/copy.qdf3", records));
    EXPECT_EQ(shape(records), "1 F/, 2 a, 1 b");
    EXPECT_NE(bookmarkList().defaultBookmarkFile, env.root() + "/copy.qdf3");

    dialogs.answerText(env.root() + "/list.htm");
    editor->command("HTML");
    const QByteArray html = tw::test::readAll(env.root() + "/list.htm");
    EXPECT_TRUE(html.contains("http://a.example/"));
}

TEST_F(EditorWindow, PrintsTheListOnAPagedDevice) {
    open("1 F/, 2 a, 1 b");
    const QString pdf = env.root() + "/list.pdf";
    {
        // The inner block ends the writer's life before the file is opened, because the PDF is
        // only completed when the writer is destroyed.
        QPdfWriter writer(pdf);
        editor->printTo(writer);
    }
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5).startsWith("%PDF"));
    EXPECT_GT(out.size(), 500);
}

const char* const kNotValid =
    "The file you chose was not a valid\nTidewake Bookmarks file. \nPlease try again.";

struct ImportCase {
    const char* name;
    QByteArray file;  // a fixture's name, or the bytes of a file made here
    // The name matters as well as the bytes: "firefox-export.html" comes in as a folder called
    // "firefox-export".
    const char* savedAs;
    const char* imported;           // the list's shape after "1 a"; nullptr: nothing imported
    const char* message = nullptr;  // what the user is told when nothing was imported
};

class EditorImports : public EditorWindow, public ::testing::WithParamInterface<ImportCase> {};

// Imports one file into a list that already holds "1 a". A good file is added behind it as a
// folder and is in the bookmark file straight away; a bad or empty one gives a message and leaves
// the file as it was.
TEST_P(EditorImports, ComeInAsAFolderSavedAtOnce) {
    const ImportCase& c = GetParam();
    open("1 a");
    QString path = env.root() + "/" + c.savedAs;
    // Skips the eight characters of "fixture:" to get the fixture's name. Other values are written
    // out as the file's own bytes.
    if (c.file.startsWith("fixture:")) {
        ASSERT_TRUE(QFile::copy(QString(TW_BOOKMARK_FIXTURES) + "/" + c.file.mid(8), path));
    } else {
        tw::test::writeAll(path, c.file);
    }
    dialogs.answerText(path);
    editor->command("Import");
    // The command returns while a file may still be read on its thread, so the results can only be
    // checked after this.
    finishImport();
    if (!c.imported) {
        ASSERT_EQ(dialogs.messages().size(), 2);  // the file chosen, then the message
        EXPECT_EQ(dialogs.messages()[1].text, c.message);
        EXPECT_EQ(inFile(), "1 a");
        return;
    }
    EXPECT_EQ(shape(bookmarkList().records).toStdString(), std::string("1 a, ") + c.imported);
    EXPECT_EQ(inFile(), shape(bookmarkList().records));
}

TEST_F(EditorWindow, LargeImportShowsItsProgressAndCancelLeavesListAndFile) {
    open("1 a, 1 b");
    // The raw bytes are kept, not just the shape, so even a rewrite of the same list in another
    // form would be noticed.
    const QByteArray before = tw::test::readAll(file);
    const QString path = env.root() + "/large.html";
    // Large enough that the import is still running when the progress is looked at and Cancel is
    // clicked.
    tw::test::writeAll(path, tw::test::netscapeExport(20000));
    const int delay = ImportProgress::delay();
    // The delay is shared by all imports and is put back as soon as the command has returned.
    ImportProgress::delay() = 0;  // shown at once rather than after a moment
    dialogs.answerText(path);
    editor->command("Import");
    ImportProgress::delay() = delay;

    // A guarded pointer, because the progress is deleted when the import ends; it then turns null,
    // which is what the check further down looks for.
    QPointer<ImportProgress> progress = editor->findChild<ImportProgress*>();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    // A second import does not even ask for a file while the first runs.
    editor->command("Import");
    // The one message is the file dialog of the first import; a second dialog would make it two.
    EXPECT_EQ(dialogs.messages().size(), 1);

    QPushButton* cancel = nullptr;
    for (QPushButton* b : progress->findChildren<QPushButton*>())
        if (b->text() == "Cancel") cancel = b;
    ASSERT_TRUE(cancel);
    cancel->click();
    finishImport();
    // The progress may need further turns of the event loop to disappear. The limit of 100 makes
    // one that stays fail the test instead of hanging it.
    for (int i = 0; i < 100 && progress; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(progress) << "the progress goes with the import";
    EXPECT_EQ(shape(bookmarkList().records), "1 a, 1 b");
    EXPECT_EQ(tw::test::readAll(file), before);
    EXPECT_EQ(dialogs.messages().size(), 1) << "a cancelled import says nothing more";
    // The first top-level item is the root, which still has just a and b below it.
    EXPECT_EQ(editor->tvBookmarks()->topLevelItem(0)->childCount(), 2);
}

// The first two rows must keep folders, levels, separators, accented and Japanese letters, and
// even a line break inside a title. The next two are not readable as bookmarks: one is JSON that
// breaks off inside an array, the other has no known form. The last has a valid first line but no
// records, and so gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, EditorImports,
    ::testing::Values(
        ImportCase{"FirefoxExport", "fixture:firefox-export.html", "firefox-export.html",
                   "1 firefox-export/, 2 Reading & Notes/, 3 News <daily>, 3 -, "
                   "3 Café – crème, 2 Bookmarks Toolbar/, 3 Say 'hi' ☺"},
        ImportCase{"ChromiumProfile", "fixture:chromium-Bookmarks.json", "Bookmarks",
                   "1 Chromium/, 2 Bookmarks bar/, 3 Tide  tables & times, 3 Charts/, "
                   "4 日本語のページ, 4 Empty/, 2 Other bookmarks/, 3 Two\nlines, "
                   "2 Mobile bookmarks/"},
        ImportCase{"CutProfileFile", "{\"roots\": {\"bookmark_bar\": {\"children\": [", "Bookmarks",
                   nullptr, kNotValid},
        ImportCase{"NotABookmarkFile", "garbage\x01\x02", "other.qdf3", nullptr, kNotValid},
        ImportCase{"EmptyBookmarkFile", "format=qdf3\r\n", "empty.qdf3", nullptr,
                   "There are no bookmarks in this this file.\nNone were imported."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
