// The bookmark editor's Undo and Redo against the real file, and its small keyboard, mouse and
// dialog rules: what Undo brings back is in the file, and Undo never puts back a list that
// another file, window or process has replaced since.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmBmkFind.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/browser/bookmarks/EditorWorld.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;
using tw::test::rec;

namespace {

// "F:1 a:2 b:1": each record's title and level.
QString shape(const QList<BookmarkRecord>& records) {
    QStringList parts;
    for (qsizetype i = 1; i < records.size(); ++i)
        parts << records[i].ttl + ":" + QString::number(records[i].lev);
    return parts.join(' ');
}

QList<BookmarkRecord> parse(const QString& text) {
    QList<BookmarkRecord> out{BookmarkRecord{}};
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
        const QString title = part.section(':', 0, 0);
        const bool folder = title.front().isUpper();
        out << rec(static_cast<qint16>(part.section(':', 1).toInt()), title,
                   folder ? QStringLiteral("<folder>") : "http://" + title + ".example/");
    }
    return out;
}

class EditorUndo : public EditorWorld<> {
protected:
    QString file;
    QString otherFile;

    void SetUp() override {
        EditorWorld::SetUp();
        file = env.root() + "/mine.qdf3";
        otherFile = env.root() + "/other.qdf3";
    }

    void write(const QString& path, const QString& records) {
        BookmarkList list;
        list.records = parse(records);
        list.currentBookmarkFile = path;
        BookmarkSaver saver(library, env.programFolder());
        ASSERT_TRUE(saver.bmkSave(list));
    }
    QString inFile(const QString& path) {
        QList<BookmarkRecord> records{BookmarkRecord{}};
        BookmarkLoader loader(library, env.programFolder());
        EXPECT_TRUE(loader.readBookmarkFile(path, records));
        return shape(records);
    }
    // The list as a start of the program reads it, and a new editor on it.
    void start() {
        BookmarkList& list = bookmarkList();
        list.records = {BookmarkRecord{}};
        BookmarkLoader loader(library, env.programFolder());
        ASSERT_TRUE(loader.readBookmarkFile(file, list.records));
        list.deriveKinds();
        list.currentBookmarkFile = file;
        editor = new frmBmkEdit();
        editor->show();
    }
    void closeEditor() {
        editor->command("Close");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor.isNull());
    }
    QString tree() const {
        QStringList titles;
        for (QTreeWidgetItemIterator it(editor->tvBookmarks()); *it; ++it) {
            if ((*it)->parent()) titles << (*it)->text(0);
        }
        return titles.join(' ');
    }
    bool offered(const char* item) {
        QMenu* edit = editor->menuBar()->actions()[1]->menu();
        emit edit->aboutToShow();
        for (QAction* a : edit->actions()) {
            if (a->text() == item) return a->isEnabled();
        }
        ADD_FAILURE() << item;
        return false;
    }
    // Another writer's Add to Bookmarks: under the file's lock, without telling this process.
    void otherAdds(const QString& title) {
        BookmarkList other;
        BookmarkLoader loader(library, env.programFolder());
        ASSERT_TRUE(loader.readBookmarkFile(file, other.records));
        other.currentBookmarkFile = file;
        BookmarkSaver saver(library, env.programFolder());
        ASSERT_TRUE(saver.addBookmarkToFile(other, rec(1, title)));
    }
    // The step of a sequence: an editor command, or what happens around the editor.
    void run(const QString& step) {
        const QString what = step.section(' ', 0, 0);
        const QString arg = step.section(' ', 1);
        if (what == "select") {
            editor->selectOnly(arg.toInt());
        } else if (what == "reopen") {
            closeEditor();
            start();
        } else if (what == "open-other") {
            dialogs.answerText(otherFile);
            dialogs.answer(tw::platform::vbNo);  // not the default file
            editor->command("Open");
        } else if (what == "no-undo") {
            EXPECT_FALSE(offered("&Undo"));
        } else if (what == "other-adds") {
            otherAdds(arg);
        } else if (what == "child-adds") {
            // A second process of the program adds `arg` + "0" through its own lock.
            QProcess child;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("TW_BOOKMARKS_CHILD", "add-bookmarks");
            e.insert("TW_CHILD_FILE", file);
            e.insert("TW_CHILD_PROGRAM", env.programFolder());
            e.insert("TW_CHILD_COUNT", "1");
            e.insert("TW_CHILD_TAG", arg);
            child.setProcessEnvironment(e);
            child.start(QCoreApplication::applicationFilePath(), {});
            ASSERT_TRUE(child.waitForFinished(60000));
            ASSERT_EQ(child.exitCode(), 0);
        } else if (what == "window-adds") {
            // A browser window of this process: Add to Bookmarks, then the broadcast.
            BookmarkSaver saver(library, env.programFolder());
            ASSERT_TRUE(saver.addBookmarkToFile(bookmarkList(), rec(1, arg)));
            frmBmkEdit::listChanged();
        } else if (what == "new-window") {
            // A new window loads the list afresh from the file and tells nobody.
            BookmarkLoader(library, env.programFolder())
                .twLoadBookmarks(bookmarkList(), BookmarkLoadMode::LoadFile, file);
        } else {
            editor->command(step);
        }
    }
};

struct UndoCase {
    const char* name;
    const char* before;
    QStringList steps;
    const char* file;        // the bookmark file afterwards, and the tree
    bool undo;               // Undo offered afterwards
    const char* other = "";  // the other file afterwards ("x:1 y:1" before), when it is opened
};

class UndoSequences : public EditorUndo, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoSequences, EndWithEveryRecordInTheRightFile) {
    const UndoCase& c = GetParam();
    write(file, c.before);
    if (*c.other) write(otherFile, "x:1 y:1");
    start();
    for (const QString& step : c.steps) run(step);
    EXPECT_EQ(inFile(file), QString(c.file));
    if (*c.other) {
        EXPECT_EQ(inFile(otherFile), QString(c.other));
    } else {
        EXPECT_EQ(shape(bookmarkList().records), QString(c.file));
        QString titles = QString(c.file);
        titles.remove(QRegularExpression(":\\d+"));
        EXPECT_EQ(tree(), titles);
    }
    EXPECT_EQ(offered("&Undo"), c.undo);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoSequences,
    ::testing::Values(
        UndoCase{"DeleteUndoReopen",
                 "a:1 F:1 b:2 c:1",
                 {"select 2", "Delete", "Undo", "reopen"},
                 "a:1 F:1 b:2 c:1",
                 false},
        UndoCase{"UndoRedoUndoReopen",
                 "a:1 F:1 b:2 c:1",
                 {"select 2", "Delete", "Undo", "Redo", "Undo", "reopen"},
                 "a:1 F:1 b:2 c:1",
                 false},
        // Undo would put this file's list into the other one.
        UndoCase{"OpenAnotherFileThenUndo",
                 "a:1 b:1",
                 {"select 1", "Delete", "open-other", "no-undo", "Undo", "select 1", "Delete"},
                 "b:1",
                 true,
                 "y:1"},
        // The undo copy predates the other writer's record: Undo is refused, the record stays.
        UndoCase{"AnotherProcessAddsThenUndo",
                 "a:1 b:1",
                 {"select 1", "Delete", "other-adds z", "Undo"},
                 "b:1 z:1",
                 false},
        UndoCase{"AnotherProcessAddsThenRedo",
                 "a:1 b:1",
                 {"select 1", "Delete", "Undo", "child-adds z", "Redo"},
                 "a:1 b:1 z0:1",
                 false},
        UndoCase{"AnotherWindowAddsThenUndo",
                 "a:1 b:1",
                 {"select 1", "Delete", "window-adds z", "Undo"},
                 "b:1 z:1",
                 false},
        UndoCase{"NewWindowReloadsThenUndo",
                 "a:1 b:1",
                 {"select 1", "Delete", "new-window", "Undo"},
                 "b:1",
                 false},
        // Add to Bookmarks reads the file: the undone deletion is there, not deleted again.
        UndoCase{"AddToBookmarksAfterUndo",
                 "a:1 b:1",
                 {"select 1", "Delete", "Undo", "window-adds z"},
                 "a:1 b:1 z:1",
                 false},
        // A change after another writer's change is undoable again, on the file as it is.
        UndoCase{"ChangeAfterAnotherProcessThenUndo",
                 "a:1 b:1",
                 {"other-adds z", "select 1", "Delete", "Undo"},
                 "a:1 b:1 z:1",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Insert on a closed or an empty folder follows it; on an open folder with contents it comes
// first inside.
TEST_F(EditorUndo, InsertFollowsAnEmptyFolder) {
    struct Case {
        const char* name;
        qsizetype current;
        bool expand;
        const char* after;
    } cases[] = {
        {"empty folder", 1, false, "E:1 New:1 F:1 b:2"},
        {"empty folder opened", 1, true, "E:1 New:1 F:1 b:2"},
        {"open folder with contents", 2, true, "E:1 F:1 New:2 b:2"},
        {"closed folder with contents", 2, false, "E:1 F:1 b:2 New:1"},
    };
    frmBmkEdit::propertiesRunner() = [](frmProp& dialog) {
        dialog.Text1()->setFocus();
        dialog.Text1()->selectAll();
        QTest::keyClicks(dialog.Text1(), "New");
        dialog.Text2()->setText("http://new.example/");
        dialog.Command1(0)->click();
        return !dialog.tag().isEmpty();
    };
    for (const Case& c : cases) {
        write(file, "E:1 F:1 b:2");
        start();
        editor->selectOnly(c.current);
        if (c.expand) editor->item(c.current)->setExpanded(true);
        editor->command("Insert Bookmark");
        EXPECT_EQ(inFile(file), QString(c.after)) << c.name;
        delete editor;
    }
}

// Ctrl+click on a selected closed folder lets go of its hidden contents too: Delete removes
// only what is seen selected.
TEST_F(EditorUndo, CtrlClickLetsGoOfAFolderAndItsContents) {
    write(file, "a:1 F:1 b:2 c:2 d:1");
    start();
    QTreeWidget* tree = editor->tvBookmarks();
    auto click = [&](qsizetype index, Qt::KeyboardModifiers keys) {
        const QRect at = tree->visualItemRect(editor->item(index));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, at.center());
    };
    click(1, Qt::NoModifier);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(editor->selected(), (QList<qsizetype>{1, 2, 3, 4}));  // the folder takes its contents
    click(2, Qt::ControlModifier);
    EXPECT_EQ(editor->selected(), (QList<qsizetype>{1}));
    editor->command("Delete");
    EXPECT_EQ(inFile(file), "F:1 b:2 c:2 d:1");
}

// Del, Ctrl+A and Ctrl+C in the comments panel act on its text, not on the bookmarks.
TEST_F(EditorUndo, CommentKeysStayInThePanel) {
    BookmarkList list;
    list.records = parse("a:1 b:1");
    list.records[1].com = "a comment";
    list.currentBookmarkFile = file;
    ASSERT_TRUE(BookmarkSaver(library, env.programFolder()).bmkSave(list));
    start();
    editor->selectOnly(1);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QPlainTextEdit* panel = editor->comments();
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel, Qt::Key_Delete);
    EXPECT_EQ(panel->textCursor().selectedText(), "a comment");
    EXPECT_EQ(editor->selected(), (QList<qsizetype>{1}));
    EXPECT_EQ(inFile(file), "a:1 b:1");
    // Del in the tree still deletes.
    editor->tvBookmarks()->setFocus();
    QTest::keyClick(editor->tvBookmarks(), Qt::Key_Delete);
    EXPECT_EQ(inFile(file), "b:1");
}

// Cancel, Esc and the close box unload the find dialog; its options and history stay.
TEST_F(EditorUndo, FindDialogCancelUnloadsIt) {
    write(file, "a:1");
    start();
    for (const char* way : {"Cancel", "Esc", "close box"}) {
        editor->command("Find");
        QPointer<frmBmkFind> find = editor->findDialog();
        ASSERT_FALSE(find.isNull());
        find->Combo2()->setCurrentIndex(2);
        find->Combo1()->setEditText("kept");
        find->findNextClick();
        if (QString(way) == "Cancel")
            find->Command1(1)->click();
        else if (QString(way) == "Esc")
            QTest::keyClick(find, Qt::Key_Escape);
        else
            find->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(find.isNull()) << way;
        editor->command("Find");
        ASSERT_NE(editor->findDialog(), nullptr);
        EXPECT_EQ(editor->findDialog()->Combo1()->currentText(), "kept") << way;
        EXPECT_EQ(editor->findDialog()->Combo2()->currentIndex(), 2) << way;
        editor->findDialog()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmBmkFind::searchOptions() = FindOptions{};
    frmBmkFind::searchHistory() = SearchHistory{};
}

}  // namespace
