// The bookmark editor's file commands against the real files: an export never takes the
// place of a bookmark file, an encrypted file stays encrypted through every change, Save As
// and Open leave the editor on the file its list is in, and no record goes astray.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/browser/bookmarks/EditorWorld.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::platform::vbNo;
using tw::platform::vbYes;

namespace {

const char* const kNotValid =
    "The file you chose was not a valid\nTidewake Bookmarks file. \nPlease try again.";
const char* const kIsBookmarks =
    "The file you chose is a Tidewake Bookmarks file.\nPlease choose another name for the HTML "
    "file.";
const char* const kDefault = "Use this Bookmark file as your\nDefault Bookmark file?";

// One step: an editor command (or "Add", the window's Add to Bookmarks), the file names the
// dialogs are given (folder-relative), the buttons pressed, the title typed for an insert.
struct FileStep {
    const char* command;
    QStringList names;
    QList<int> answers;
    const char* typed = nullptr;
};

struct FileCase {
    const char* name;
    const char* current;  // the current bookmark file, holding "a, b"; ".qdf3s": encrypted
    QStringList before;   // other files there first: "name=titles" ("" bytes: not bookmarks)
    QList<FileStep> steps;
    QStringList after;  // "name=titles" read back through the file check; "name=" absent
    const char* currentAfter;
    const char* defaultAfter;
    QStringList messages;            // what the message boxes said, each a part of the text
    const char* exported = nullptr;  // the name the export proposed and wrote
};

class EditorFiles : public EditorWorld<::testing::TestWithParam<FileCase>> {
protected:
    QStringList typed;

    QString path(const QString& name) const { return env.root() + "/files/" + name; }
    static QString name(const QString& path) { return path.section('/', -1); }

    void SetUp() override {
        EditorWorld::SetUp();
        QDir().mkpath(env.root() + "/files");
        frmBmkEdit::propertiesRunner() = [this](frmProp& dialog) {
            dialog.Text1()->setFocus();
            dialog.Text1()->selectAll();
            QTest::keyClicks(dialog.Text1(), typed.takeFirst());
            dialog.Text2()->setText("http://new.example/");
            dialog.Command1(0)->click();
            return !dialog.tag().isEmpty();
        };
    }

    // A bookmark file holding `titles` (comma-separated, level 1), encrypted for ".qdf3s".
    void writeList(const QString& file, const QString& titles) {
        QList<BookmarkRecord> records{BookmarkRecord{}};
        for (const QString& t : titles.split(", "))
            records << tw::test::rec(1, t, "http://" + t + ".example/");
        const QByteArray plain = Qdf3Format::write(records, 1, "Anna", false);
        if (!file.endsWith('s')) return tw::test::writeAll(file, plain);
        const DataFileAccess access(library, env.programFolder());
        ASSERT_TRUE(access.writeEncrypted(plain, "qdf3", "secret", file));
    }
    // The titles a file holds as the library's file check lets them be read; "" when absent.
    QString titlesIn(const QString& file) {
        if (!QFile::exists(file)) return QString();
        QList<BookmarkRecord> records{BookmarkRecord{}};
        if (!BookmarkLoader(library, env.programFolder()).readBookmarkFile(file, records))
            return "<unreadable>";
        QStringList titles;
        for (qsizetype i = 1; i < records.size(); ++i) titles << records[i].ttl;
        return titles.join(", ");
    }
};

TEST_P(EditorFiles, EveryRecordLandsInTheRightFile) {
    const FileCase& c = GetParam();
    for (const QString& f : c.before) {
        const QString file = path(f.section('=', 0, 0)), titles = f.section('=', 1);
        if (titles.isEmpty()) {
            tw::test::writeAll(file, "garbage\x01\x02");
        } else {
            writeList(file, titles);
        }
    }
    BookmarkList& list = bookmarkList();
    writeList(path(c.current), "a, b");
    list.records = {BookmarkRecord{}};
    list.currentBookmarkFile = list.defaultBookmarkFile = path(c.current);
    ASSERT_TRUE(BookmarkLoader(library, env.programFolder())
                    .readBookmarkFile(list.currentBookmarkFile, list.records));
    editor = new frmBmkEdit();
    editor->show();

    for (const FileStep& s : c.steps) {
        for (const QString& n : s.names) dialogs.answerText(path(n));
        for (int a : s.answers) dialogs.answer(a);
        if (s.typed) typed << s.typed;
        if (QString(s.command) == "Add") {
            BookmarkSaver saver(library, env.programFolder());
            EXPECT_TRUE(saver.addBookmarkToFile(list, tw::test::rec(1, "added")))
                << saver.error().toStdString();
            frmBmkEdit::listChanged();  // as the window's broadcast does
            continue;
        }
        editor->selectOnly(list.records.size() - 1);
        editor->command(s.command);
    }

    for (const QString& f : c.after) {
        const QString file = path(f.section('=', 0, 0));
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(titlesIn(file).toStdString(), f.section('=', 1).toStdString());
        // An encrypted file never gets the plain header, not even for a moment's write.
        if (file.endsWith('s') && QFile::exists(file)) {
            EXPECT_TRUE(tw::test::readAll(file).startsWith("hvnqdf3"));
        }
    }
    if (c.exported) {
        EXPECT_EQ(dialogs.messages().front().text, path(c.exported));
        EXPECT_EQ(dialogs.messages().front().title, "Save to Html File As...");
        EXPECT_TRUE(
            tw::test::readAll(path(c.exported)).contains("<dt><a href=\"http://b.example/\""));
    }
    EXPECT_EQ(name(list.currentBookmarkFile), c.currentAfter);
    EXPECT_EQ(name(list.defaultBookmarkFile), c.defaultAfter);
    // The tree shows the list of the current file.
    EXPECT_EQ(editor->tvBookmarks()->topLevelItem(0)->childCount(), list.records.size() - 1);
    QStringList said;
    for (const auto& m : dialogs.messages())
        if (m.kind == "message") said << m.text;
    ASSERT_EQ(said.size(), c.messages.size()) << said.join("|").toStdString();
    for (int i = 0; i < said.size(); ++i)
        EXPECT_TRUE(said[i].contains(c.messages[i])) << said[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EditorFiles,
    ::testing::Values(
        // The export is proposed beside the bookmark file; taking it leaves that file whole.
        FileCase{"ExportWithTheProposedName",
                 "mine.qdf3",
                 {},
                 {{"HTML", {"mine.htm"}, {}}},
                 {"mine.qdf3=a, b"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {},
                 "mine.htm"},
        FileCase{"ExportOverTheBookmarkFileIsRefused",
                 "mine.qdf3",
                 {"other.qdf3=x"},
                 {{"HTML", {"mine.qdf3"}, {}}, {"HTML", {"other.qdf3"}, {}}},
                 {"mine.qdf3=a, b", "other.qdf3=x"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {kIsBookmarks, kIsBookmarks}},
        FileCase{"ExportWriteFailureIsReported",
                 "mine.qdf3",
                 {},
                 {{"HTML", {"gone/list.htm"}, {}}},
                 {"mine.qdf3=a, b"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {"Module h0218"}},
        FileCase{"EditEncryptedFile",
                 "mine.qdf3s",
                 {},
                 {{"Insert Bookmark", {}, {}, "New"}},
                 {"mine.qdf3s=a, b, New", "mine.qdf3="},
                 "mine.qdf3s",
                 "mine.qdf3s",
                 {}},
        FileCase{"AddToAnEncryptedFile",
                 "mine.qdf3s",
                 {},
                 {{"Add", {}, {}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"mine.qdf3s=a, b, added, New", "mine.qdf3="},
                 "mine.qdf3s",
                 "mine.qdf3s",
                 {}},
        FileCase{"SaveAsYesThenEdit",
                 "mine.qdf3",
                 {},
                 {{"Save As", {"other.qdf3"}, {vbYes}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"other.qdf3=a, b, New", "mine.qdf3=a, b"},
                 "other.qdf3",
                 "other.qdf3",
                 {kDefault}},
        FileCase{"SaveAsNoThenEdit",
                 "mine.qdf3",
                 {},
                 {{"Save As", {"other.qdf3"}, {vbNo}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"other.qdf3=a, b", "mine.qdf3=a, b, New"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {kDefault}},
        FileCase{"SaveAsWriteFailureIsReported",
                 "mine.qdf3",
                 {},
                 {{"Save As", {"gone/other.qdf3"}, {vbYes}}},
                 {"mine.qdf3=a, b"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {kDefault, "Module h0217"}},
        FileCase{"SaveEncryptedBesideAnExistingFile",
                 "mine.qdf3",
                 {"x.qdf3s=old"},
                 {{"Save Enc", {"x.qdf3s"}, {vbYes}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"x.qdf3s=old", "x0.qdf3s=a, b, New", "mine.qdf3=a, b", "x.qdf3="},
                 "x0.qdf3s",
                 "x0.qdf3s",
                 {kDefault}},
        // The plain file of the encrypted one's name is wiped only when nothing goes on with it.
        FileCase{"SaveEncryptedOverTheCurrentNameNo",
                 "mine.qdf3",
                 {},
                 {{"Save Enc", {"mine.qdf3s"}, {vbNo}}, {"Add", {}, {}}},
                 {"mine.qdf3s=a, b", "mine.qdf3=a, b, added"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {kDefault}},
        FileCase{"SaveEncryptedOverTheCurrentNameYes",
                 "mine.qdf3",
                 {},
                 {{"Save Enc", {"mine.qdf3s"}, {vbYes}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"mine.qdf3s=a, b, New", "mine.qdf3="},
                 "mine.qdf3s",
                 "mine.qdf3s",
                 {kDefault}},
        FileCase{"OpenANonBookmarkFile",
                 "mine.qdf3",
                 {"junk.qdf3="},
                 {{"Open", {"junk.qdf3"}, {}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"mine.qdf3=a, b, New"},
                 "mine.qdf3",
                 "mine.qdf3",
                 {kNotValid}},
        FileCase{"OpenAnotherFile",
                 "mine.qdf3",
                 {"other.qdf3s=x, y"},
                 {{"Open", {"other.qdf3s"}, {vbNo}}, {"Insert Bookmark", {}, {}, "New"}},
                 {"other.qdf3s=x, y, New", "mine.qdf3=a, b"},
                 "other.qdf3s",
                 "mine.qdf3",
                 {kDefault}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
