// The bookmark editor, its properties dialog and its find dialog driven through their
// windows: every change lands in the bookmark file at once, and a second process adding
// bookmarks meanwhile loses nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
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
#include <QTreeWidget>

#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/ImportProgress.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmBmkFind.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/core/Module1.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/browser/bookmarks/LargeExports.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;

namespace {

// "1 A, 2 a1, 1 B<folder>": level, title, and a folder mark.
QList<BookmarkRecord> parseList(const QString& text) {
    QList<BookmarkRecord> out{BookmarkRecord{}};
    if (text.isEmpty()) return out;
    for (const QString& part : text.split(", ")) {
        BookmarkRecord r;
        r.lev = static_cast<qint16>(part.section(' ', 0, 0).toInt());
        QString title = part.section(' ', 1);
        if (title.endsWith("/")) {
            title.chop(1);
            r.url = "<folder>";
        } else if (title == "-") {
            title.clear();
            r.url = "<separator>";
        } else {
            r.url = "http://" + title.toLower() + ".example/";
        }
        r.ttl = title;
        r.kind = kindFromUrl(r.url);
        out << r;
    }
    return out;
}

QString shape(const QList<BookmarkRecord>& records) {
    QStringList parts;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const BookmarkRecord& r = records[i];
        parts << QString::number(r.lev) + " " +
                     (r.kind == Separator ? QString("-") : r.ttl + (r.kind == Folder ? "/" : ""));
    }
    return parts.join(", ");
}

class EditorWindow : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    tw::test::FakeLibrary library;
    QString file;
    QPointer<frmBmkEdit> editor;
    QStringList propAnswers;  // titles typed into the properties dialog; "" cancels

    void SetUp() override {
        resetModule1();
        Module1& m = module1();
        m.libraryObject = &library;
        m.appPath = env.programFolder();
        m.userKey = "\\TidewakeBrowser\\Users\\Anna";
        file = env.root() + "/mine.qdf3";
        frmBmkEdit::propertiesRunner() = [this](frmProp& dialog) {
            const QString title = propAnswers.isEmpty() ? QString() : propAnswers.takeFirst();
            if (title.isEmpty()) {
                dialog.cancel();
                return false;
            }
            dialog.Text1()->setFocus();
            dialog.Text1()->selectAll();
            QTest::keyClicks(dialog.Text1(), title);
            if (dialog.Text2()->isEnabled() && dialog.Text2()->text().isEmpty())
                dialog.Text2()->setText("http://" + title.toLower() + ".example/");
            dialog.Command1(0)->click();
            return !dialog.tag().isEmpty();
        };
    }
    void TearDown() override {
        delete editor;
        frmBmkEdit::propertiesRunner() = [](frmProp& d) {
            d.exec();
            return !d.tag().isEmpty();
        };
        resetModule1();
    }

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
        QList<BookmarkRecord> records{BookmarkRecord{}};
        BookmarkLoader loader(library, env.programFolder());
        EXPECT_TRUE(loader.readBookmarkFile(file, records));
        return shape(records);
    }
    // Another browser's file is read on a thread: the import ends when its job says so.
    void finishImport() {
        BookmarkImportJob* job = editor->findChild<BookmarkImportJob*>();
        if (!job || !job->running()) return;
        QEventLoop loop;
        QObject::connect(job, &BookmarkImportJob::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        loop.exec();
    }
    void select(const QList<int>& indexes) {
        editor->tvBookmarks()->clearSelection();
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

struct EditorCase {
    const char* name;
    const char* before;
    QList<Step> steps;
    QStringList typed;  // property dialog titles, in order
    QList<int> answers;
    const char* after;
    const char* saved;  // the file afterwards; nullptr: as `after`
    const char* message = "";
};

class EditorCommands : public EditorWindow, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorCommands, ChangeListTreeAndFile) {
    const EditorCase& c = GetParam();
    open(c.before);
    propAnswers = c.typed;
    for (int a : c.answers) dialogs.answer(a);
    for (const Step& s : c.steps) {
        if (!s.select.isEmpty() && s.select.front() >= 0) select(s.select);
        if (s.expanded) editor->item(editor->current())->setExpanded(true);
        editor->command(s.command);
    }
    EXPECT_EQ(shape(bookmarkList().records), QString(c.after));
    EXPECT_EQ(inFile(), QString(c.saved ? c.saved : c.after));
    // The tree shows the list: one node per record after the root.
    int nodes = 0;
    for (QTreeWidgetItemIterator it(editor->tvBookmarks()); *it; ++it) ++nodes;
    EXPECT_EQ(nodes, bookmarkList().records.size());
    QString shown;
    for (const auto& m : dialogs.messages()) shown += m.text + "|";
    EXPECT_EQ(shown, QString(c.message));
}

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
        EditorCase{"UndoIsNotSaved",
                   "1 F/, 2 a, 2 b, 1 c",
                   {{{1}, "Delete"}, {{-1}, "Undo"}},
                   {},
                   {},
                   "1 F/, 2 a, 2 b, 1 c",
                   "1 c"},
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
    editor->dropOn(3);
    EXPECT_EQ(shape(bookmarkList().records), "1 b, 1 E/, 2 a");
    EXPECT_EQ(inFile(), "1 b, 1 E/, 2 a");
}

TEST_F(EditorWindow, ItemsShowTheirHelpTextsAndEnableByState) {
    open("1 a, 1 F/, 2 b");
    EXPECT_EQ(editor->action("02Cut")->statusTip(),
              "Cut the selected Bookmark(s) and place them on the Clipboard");
    EXPECT_EQ(editor->action("38Insert Separator")->statusTip(),
              "Insert a Separator at the cursor location");
    EXPECT_EQ(editor->action("02Find Again")->text(), "Find Again\tF3");
    select({0});
    emit editor->contextMenu()->aboutToShow();
    EXPECT_FALSE(editor->action("3ACut")->isEnabled());
    EXPECT_FALSE(editor->action("3APaste")->isEnabled());
    EXPECT_EQ(editor->statusBar()->currentMessage(), "Choose a Bookmark to Edit");
    select({1});
    EXPECT_EQ(editor->statusBar()->currentMessage(), "http://a.example/");
    select({2});
    emit editor->contextMenu()->aboutToShow();
    EXPECT_EQ(editor->action("3AActivate Bookmark")->text(), "Open Folder");
}

// Find through the window: the dialog's history and options drive the editor's search.
TEST_F(EditorWindow, FindThroughTheDialog) {
    open("1 newsletter, 1 My news, 1 other");
    editor->command("Find");
    frmBmkFind* find = editor->findDialog();
    ASSERT_NE(find, nullptr);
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
    EXPECT_EQ(find->Combo1()->count(), 2);
    find->Combo2()->setCurrentIndex(0);
    find->Check1(0)->setChecked(false);
    frmBmkFind::searchHistory().add("Bookmarks");
    select({1});
    editor->command("Find Again");
    EXPECT_EQ(editor->current(), 0);  // the root takes part
}

TEST_F(EditorWindow, PropertiesOkNeedsTypingAndBothFields) {
    frmProp dialog;
    dialog.fill("Title", "http://x.example/", "one\ntwo", false);
    EXPECT_EQ(dialog.Text3()->toPlainText(), "one\ntwo");
    dialog.Text1()->setText("changed by the program");
    EXPECT_FALSE(dialog.Command1(0)->isEnabled());
    dialog.ok();
    EXPECT_TRUE(dialog.tag().isEmpty());
    dialog.Text1()->setFocus();
    dialog.Text1()->selectAll();
    QTest::keyClicks(dialog.Text1(), "   ");
    EXPECT_TRUE(dialog.Command1(0)->isEnabled());
    dialog.Text2()->clear();
    dialog.ok();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "You must provide a Title and a URL.\nPlease try again.");
    EXPECT_TRUE(dialog.Text1()->text().isEmpty());
    EXPECT_TRUE(dialog.tag().isEmpty());
}

// Another process changed the file: the editor's next change is made to the file as it is
// now, and a rebuild keeps the current node by its record.
TEST_F(EditorWindow, ChangesMergeWithTheFileOfAnotherProcess) {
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
    e.insert("TW_BOOKMARKS_CHILD", "add-bookmarks");
    e.insert("TW_CHILD_FILE", file);
    e.insert("TW_CHILD_PROGRAM", env.programFolder());
    e.insert("TW_CHILD_COUNT", "100");
    e.insert("TW_CHILD_TAG", "child");
    child.setProcessEnvironment(e);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForStarted());
    for (int i = 0; i < 30; ++i) {
        propAnswers = {QString("ed%1").arg(i)};
        select({1});
        editor->command("Insert Bookmark");
    }
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList saved = inFile().split(", ");
    const QSet<QString> entries(saved.begin(), saved.end());
    EXPECT_EQ(saved.size(), 131);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(entries.contains(QString("1 child%1").arg(i))) << i;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(entries.contains(QString("1 ed%1").arg(i))) << i;
}

TEST_F(EditorWindow, SavesUnderAnotherNameAndAsHtml) {
    open("1 F/, 2 a, 1 b");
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
        QPdfWriter writer(pdf);
        editor->printTo(writer);
    }
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(5).startsWith("%PDF"));
    EXPECT_GT(out.size(), 500);
}

struct ImportCase {
    const char* name;
    QByteArray file;  // a fixture's name, or the bytes of a file made here
    const char* savedAs;
    const char* imported;  // the list's shape after "1 a"; nullptr: nothing imported
};

class EditorImports : public EditorWindow, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(EditorImports, ComeInAsAFolderSavedAtOnce) {
    const ImportCase& c = GetParam();
    open("1 a");
    QString path = env.root() + "/" + c.savedAs;
    if (c.file.startsWith("fixture:")) {
        ASSERT_TRUE(QFile::copy(QString(TW_BOOKMARK_FIXTURES) + "/" + c.file.mid(8), path));
    } else {
        tw::test::writeAll(path, c.file);
    }
    dialogs.answerText(path);
    editor->command("Import");
    finishImport();
    if (!c.imported) {
        ASSERT_EQ(dialogs.messages().size(), 2);  // the file chosen, then the message
        EXPECT_EQ(dialogs.messages()[1].text,
                  "There are no bookmarks in this this file.\nNone were imported.");
        EXPECT_EQ(inFile(), "1 a");
        return;
    }
    EXPECT_EQ(shape(bookmarkList().records).toStdString(), std::string("1 a, ") + c.imported);
    EXPECT_EQ(inFile(), shape(bookmarkList().records));
}

TEST_F(EditorWindow, LargeImportShowsItsProgressAndCancelLeavesListAndFile) {
    open("1 a, 1 b");
    const QByteArray before = tw::test::readAll(file);
    const QString path = env.root() + "/large.html";
    tw::test::writeAll(path, tw::test::netscapeExport(20000));
    const int delay = ImportProgress::delay();
    ImportProgress::delay() = 0;  // shown at once rather than after a moment
    dialogs.answerText(path);
    editor->command("Import");
    ImportProgress::delay() = delay;

    QPointer<ImportProgress> progress = editor->findChild<ImportProgress*>();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    // A second import does not even ask for a file while the first runs.
    editor->command("Import");
    EXPECT_EQ(dialogs.messages().size(), 1);

    QPushButton* cancel = nullptr;
    for (QPushButton* b : progress->findChildren<QPushButton*>())
        if (b->text() == "Cancel") cancel = b;
    ASSERT_TRUE(cancel);
    cancel->click();
    finishImport();
    for (int i = 0; i < 100 && progress; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(progress) << "the progress goes with the import";
    EXPECT_EQ(shape(bookmarkList().records), "1 a, 1 b");
    EXPECT_EQ(tw::test::readAll(file), before);
    EXPECT_EQ(dialogs.messages().size(), 1) << "a cancelled import says nothing more";
    EXPECT_EQ(editor->tvBookmarks()->topLevelItem(0)->childCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditorImports,
    ::testing::Values(
        ImportCase{"FirefoxExport", "fixture:firefox-export.html", "firefox-export.html",
                   "1 firefox-export/, 2 Reading & Notes/, 3 News <daily>, 3 -, "
                   "3 Café – crème, 2 Bookmarks Toolbar/, 3 Say 'hi' ☺"},
        ImportCase{"ChromiumProfile", "fixture:chromium-Bookmarks.json", "Bookmarks",
                   "1 Chromium/, 2 Bookmarks bar/, 3 Tide  tables & times, 3 Charts/, "
                   "4 日本語のページ, 4 Empty/, 2 Other bookmarks/, 3 Two lines, "
                   "2 Mobile bookmarks/"},
        ImportCase{"CutProfileFile", "{\"roots\": {\"bookmark_bar\": {\"children\": [", "Bookmarks",
                   nullptr},
        ImportCase{"NotABookmarkFile", "garbage\x01\x02", "other.qdf3", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
