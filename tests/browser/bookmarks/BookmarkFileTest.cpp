/*
 * Exercises loading, merging, saving, encrypting and changing bookmark files on disk, with
 * FakeLibrary standing in for the library that decrypts and wipes. A BookmarkList holds the
 * records together with the paths of the current and the default file; its index 0 is an empty
 * record, so real ones start at 1. BookmarkLoader fills the list from qdf3 text and BookmarkSaver
 * writes it back, and after a load a save without a path goes to the file just read. A failed load
 * empties the list and clears its current path, so the order of loads within a test matters.
 * DefaultDataFile supplies missing default files and keeps a retry counter that outlives a single
 * call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "browser/bookmarks/BookmarkAdd.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::FakeLibrary;
using tw::test::readAll;
using tw::test::writeAll;

namespace {

// Puts the file header in front of the records: a title line, three fields and an empty line, all
// ended by CR LF. In the body each "lev=" line starts a new record, and fields such as the title
// may be left out.
QByteArray qdf3(const QByteArray& body) {
    return "Halvorn Tidewake Browser <User Bookmarks for "
           "X>\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n" +
           body;
}

// Lists the temporary work files left in a folder; an empty result shows that an operation cleaned
// up after itself.
QStringList twtFiles(const QString& folder) {
    return QDir(folder).entryList({"twt_*"}, QDir::Files);
}

class BookmarkFiles : public ::testing::Test {
protected:
    // Has to stay the first member: program and user are initialised from it, and members are
    // built in the order of their declaration.
    tw::test::TestEnvironment env;
    FakeLibrary library;
    QString program = env.programFolder();
    // Kept apart from the program folder because missing default files are recreated only there.
    QString user = env.root() + "/home/";
    BookmarkList list;

    void SetUp() override {
        // The counter is static, so failures in an earlier test would otherwise change how often
        // the next one tries.
        DefaultDataFile::resetRetryCounter();
        list.defaultBookmarkFile = program + "twbmk_Tidewake.hvn";
    }
};

using tw::test::rec;

}  // namespace

TEST_F(BookmarkFiles, LoadDefaultRecreatesTheMissingDefaultFile) {
    BookmarkLoader loader(library, program);
    // The program folder has no bookmark file yet. The loader first writes the built-in copy, then
    // reads its two records; the path argument plays no part in this mode.
    EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::LoadDefault, "ignored"), 2);
    EXPECT_FALSE(loader.failed());
    EXPECT_EQ(list.currentBookmarkFile, list.defaultBookmarkFile);
    EXPECT_EQ(readAll(list.defaultBookmarkFile),
              DefaultDataFile::resourceBytes("CUSTOM", "twbmk_Tidewake.hvn"));
    // Starts at 1 because index 0 is the empty record.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(list.records[i].lev, 1);
        EXPECT_EQ(list.records[i].kind, Bookmark);
        EXPECT_FALSE(list.records[i].com.isEmpty());
    }
}

TEST_F(BookmarkFiles, LoadModesAndFailures) {
    writeAll(user + "a.qdf3", qdf3("lev=1\r\nttl=F\r\nurl=<folder>\r\nlev=2\r\nurl=<Folder>\r\n"));
    writeAll(user + "b.qdf3", qdf3("lev=1\r\nurl=<separator>\r\n"));
    // Level 33 is too deep, and one such record makes the whole file fail.
    writeAll(user + "deep.qdf3", qdf3("lev=33\r\n"));
    // The format line decides: "qdf4" is refused under the .hvn extension and under .qdf3 alike.
    writeAll(user + "links.hvn", "format=qdf4\r\n");
    writeAll(user + "wrongext.qdf3", "format=qdf4\r\n");
    BookmarkLoader loader(library, program);

    EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::LoadFile, user + "a.qdf3"), 2);
    EXPECT_EQ(list.records[1].kind, Folder);
    EXPECT_EQ(list.records[2].kind, Bookmark);  // "<Folder>" is an address, not a folder
    EXPECT_EQ(list.currentBookmarkFile, user + "a.qdf3");

    // The result counts only the records read by this call, here 1, while the list grows from 2 to
    // 3.
    EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::MergeFile, user + "b.qdf3"), 1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.records[3].kind, Separator);
    // Rebuilding needs no path and returns the count of the whole list.
    EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::RebuildMenu, QString()), 3);

    // Five ways to fail: a level too deep, a wrong format under either extension, and two missing
    // files. One of these lies in the program folder under a name that only begins like the
    // default one, so it is not recreated.
    for (const QString& bad : {user + "deep.qdf3", user + "links.hvn", user + "wrongext.qdf3",
                               user + "missing.qdf3", program + "twbmk_Tidewake.hvn.other"}) {
        list.currentBookmarkFile = "before";
        // The failure in the previous round emptied the list. Without this good load the checks
        // below would find it empty anyway and prove nothing.
        loader.twLoadBookmarks(list, BookmarkLoadMode::LoadFile, user + "a.qdf3");
        EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::MergeFile, bad), 0)
            << bad.toStdString();
        EXPECT_TRUE(loader.failed());
        EXPECT_EQ(list.records.size(), 1);  // a failed merge empties the list too
        EXPECT_TRUE(list.currentBookmarkFile.isEmpty());
    }
    // A missing default file elsewhere than the program folder is not recreated.
    list.defaultBookmarkFile = user + "twbmk_Tidewake.hvn";
    EXPECT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::LoadDefault, QString()), 0);
    EXPECT_TRUE(loader.failed());
}

TEST_F(BookmarkFiles, DefaultDataFileRules) {
    struct Case {
        QString path;
        bool written;
    };
    // The path must lie in the program folder and carry a known default name. A bare name without
    // a folder counts as lying there, so the second case writes a file too.
    const Case cases[] = {
        {program + "twlnk_Tidewake.hvn", true},
        {"twbmk_Tidewake.hvn", true},
        {program + "TWBMK_tidewake.hvn", false},  // names compare exactly
        {user + "mine.qdf3", false},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty folder, so the number of files shows what this one call
        // wrote.
        QDir(program).removeRecursively();
        QDir().mkpath(program);
        // True means that nothing went wrong, not that a file was written: the last two cases
        // return it as well and write none.
        EXPECT_TRUE(DefaultDataFile::ensureDefaultDataFile(program, c.path, "CUSTOM"));
        EXPECT_EQ(QDir(program).entryList(QDir::Files).size(), c.written ? 1 : 0)
            << c.path.toStdString();
    }
}

TEST_F(BookmarkFiles, DefaultDataFileRetryCounter) {
    // The folder does not exist, so every write into it fails.
    const QString nowhere = env.root() + "/no/such/folder/";
    QStringList reported;
    auto report = [&](const QString& name) { reported << name; };
    // The first failure is tried twice and then reported.
    EXPECT_FALSE(DefaultDataFile::ensureDefaultDataFile(nowhere, nowhere + "twbmk_Tidewake.hvn",
                                                        "CUSTOM", report));
    // Each failed try adds one: two tries give 2 here, and the single try below makes it 3.
    EXPECT_EQ(DefaultDataFile::retryCounter(), 2);
    EXPECT_EQ(reported, QStringList{nowhere + "twbmk_Tidewake.hvn"});
    // Without a success in between, the next failure is reported without a second try.
    EXPECT_FALSE(DefaultDataFile::ensureDefaultDataFile(nowhere, nowhere + "twlnk_Tidewake.hvn",
                                                        "CUSTOM", report));
    EXPECT_EQ(DefaultDataFile::retryCounter(), 3);
    EXPECT_EQ(reported.size(), 2);
    // A success sets the counter back to 0, the state in which a failure gets its second try.
    EXPECT_TRUE(DefaultDataFile::ensureDefaultDataFile(program, program + "twlnk_Tidewake.hvn",
                                                       "CUSTOM", report));
    EXPECT_EQ(DefaultDataFile::retryCounter(), 0);
    EXPECT_EQ(DefaultDataFile::failureMessage("x"),
              "An unexpected error has occurred. The\nfollowing file was not found:\n\nx");
}

TEST_F(BookmarkFiles, PlainRoundTrip) {
    // The records hold what a text format could easily lose: a double space, a line break in the
    // comment, a non-ASCII letter, "&" and "<", and an empty title. The literal is split after
    // \xa9 because a hex escape takes in all hex digits that follow, and the "a" of "ance" is one.
    list.records = {BookmarkRecord{}, rec(1, "Folder  one", "<folder>", "a\nb"),
                    rec(2,
                        QString::fromUtf8("S\xc3\xa9"
                                          "ance & <tag>"),
                        "http://a/?b=1&c=2"),
                    rec(2, "label", "<separator>"), rec(1, "", "http://empty-title/")};
    list.records[2].dat = "37000.5";
    BookmarkSaver saver(library, program);
    // Giving a path marks the file as an alternate one in its first line, which the check below
    // looks for.
    ASSERT_TRUE(saver.bmkSave(list, user + "mine.qdf3"));
    EXPECT_TRUE(
        readAll(user + "mine.qdf3")
            .startsWith("Halvorn Tidewake Browser <User Bookmarks for Anna> (alternate file)\r\n"));

    BookmarkList back;
    BookmarkLoader loader(library, program);
    // Four records come back, the one without a title and the separator included; index 0 is not
    // counted.
    EXPECT_EQ(loader.twLoadBookmarks(back, BookmarkLoadMode::LoadFile, user + "mine.qdf3"), 4);
    EXPECT_EQ(back.records, list.records);

    // A save without a path goes to the current file, without the alternate mark.
    back.records[1].ttl = "changed";
    ASSERT_TRUE(saver.bmkSave(back));
    EXPECT_TRUE(readAll(user + "mine.qdf3")
                    .startsWith("Halvorn Tidewake Browser <User Bookmarks for Anna>\r\n"));
    EXPECT_TRUE(readAll(user + "mine.qdf3").contains("ttl=changed\r\n"));
}

TEST_F(BookmarkFiles, WhenASaveMustAskForAName) {
    BookmarkSaver saver(library, program);
    // A name is asked for when there is no current file or when it is the default one. Case is
    // ignored here, unlike in DefaultDataFileRules, where names compare exactly.
    const struct {
        QString current;
        bool ask;
    } cases[] = {{"", true},
                 {program + "twbmk_Tidewake.hvn", true},
                 {program + "TWBMK_TIDEWAKE.HVN", true},
                 {user + "mine.qdf3", false}};
    for (const auto& c : cases) {
        list.currentBookmarkFile = c.current;
        EXPECT_EQ(saver.needsFileName(list), c.ask) << c.current.toStdString();
    }
    list.currentBookmarkFile.clear();
    // With neither a path nor a current file the save just fails. It does not ask by itself, so a
    // caller has to try needsFileName first.
    EXPECT_FALSE(saver.bmkSave(list));
}

TEST_F(BookmarkFiles, EncryptedRoundTripLeavesNoPlainText) {
    list.records = {BookmarkRecord{}, rec(1, "secret title", "http://s.example/", "note")};
    BookmarkSaver saver(library, program);
    // The chosen name ends in "s"; an existing encrypted file is kept and a numbered one made.
    EXPECT_EQ(saver.saveEncrypted(list, user + "x.qdf3s"), user + "x.qdf3s");
    // The name is taken now, so a number starting at 0 goes in front of the extension: x.qdf3s
    // becomes x0.qdf3s.
    EXPECT_EQ(saver.saveEncrypted(list, user + "x.qdf3s"), user + "x0.qdf3s");
    // The patterns also cover plain and .qdf3d files, so any intermediate left beside the target
    // would show up in this list.
    EXPECT_EQ(QDir(user).entryList({"x*.qdf3", "x*.qdf3s", "x*.qdf3d"}, QDir::Files),
              (QStringList{"x.qdf3s", "x0.qdf3s"}));
    const QByteArray sealed = readAll(user + "x.qdf3s");
    // The mark is ten bytes long: seven characters and three spaces.
    EXPECT_EQ(sealed.left(10), QByteArray("hvnqdf3   "));
    EXPECT_FALSE(sealed.contains("secret title"));
    EXPECT_TRUE(twtFiles(program).isEmpty());

    BookmarkList back;
    BookmarkLoader loader(library, program);
    // Forgets the wipes done while saving, so that the count below belongs to the load alone.
    library.wiped.clear();
    EXPECT_EQ(loader.twLoadBookmarks(back, BookmarkLoadMode::LoadFile, user + "x0.qdf3s"), 1);
    EXPECT_EQ(back.records, list.records);
    // The library decrypted a private copy in the program folder; both copies were wiped.
    ASSERT_EQ(library.checked.size(), 1);
    EXPECT_TRUE(library.checked.last().startsWith(program + "twt_bmk"));
    EXPECT_EQ(library.wiped.size(), 2);
    for (const QString& w : library.wiped)
        EXPECT_TRUE(w.startsWith(program + "twt_")) << w.toStdString();
    EXPECT_TRUE(twtFiles(program).isEmpty());
    EXPECT_EQ(QDir(user).entryList({"x*.qdf3", "x*.qdf3s", "x*.qdf3d"}, QDir::Files).size(), 2);

    // No key, nothing written.
    library.key.clear();
    // An empty path reports that nothing was saved, and cancelled() tells the caller why.
    EXPECT_TRUE(saver.saveEncrypted(list, user + "y.qdf3s").isEmpty());
    EXPECT_TRUE(saver.cancelled());
    EXPECT_FALSE(QFile::exists(user + "y.qdf3s"));
}

TEST_F(BookmarkFiles, AddingReadsTheFileAgainFirst) {
    BookmarkSaver saver(library, program);
    list.currentBookmarkFile = user + "shared.qdf3";
    list.records = {BookmarkRecord{}, rec(1, "mine", "http://mine/")};
    ASSERT_TRUE(saver.bmkSave(list));
    // Another process adds a record behind this one's back.
    writeAll(user + "shared.qdf3",
             readAll(user + "shared.qdf3") + "lev=1\r\nttl=theirs\r\nurl=http://theirs/\r\n");
    ASSERT_TRUE(saver.addBookmarkToFile(list, rec(1, "new", "http://new/")));
    // read() adds to the list it is given. Starting with the empty record gives it the same shape
    // as list.records, so the two can be compared.
    QList<BookmarkRecord> onDisk{BookmarkRecord{}};
    ASSERT_TRUE(Qdf3Format::read(readAll(user + "shared.qdf3"), onDisk));
    QStringList titles;
    for (const BookmarkRecord& r : onDisk) titles << r.ttl;
    EXPECT_EQ(titles, (QStringList{"", "mine", "theirs", "new"}));
    // The list in memory takes over the foreign record too; otherwise the next save would drop it
    // from the file.
    EXPECT_EQ(list.records, onDisk);

    // With an encrypted name as the current file the call returns false.
    list.currentBookmarkFile = user + "x.qdf3s";
    EXPECT_FALSE(saver.addBookmarkToFile(list, rec(1, "no", "http://no/")));
}

// An editor's change: made to the list as the file holds it now, told whether another
// writer got there first; a declined change writes nothing.
TEST_F(BookmarkFiles, ChangesAreMadeToTheFileAsItIsNow) {
    BookmarkSaver saver(library, program);
    list.currentBookmarkFile = user + "shared.qdf3";
    list.records = {BookmarkRecord{}, rec(1, "mine", "http://mine/")};
    ASSERT_TRUE(saver.bmkSave(list));
    // The records as the editor last saw them in the file. changeFile compares the file with them
    // to decide what it tells the callback.
    QList<BookmarkRecord> base = list.records;
    QList<bool> told;
    // Reads the titles from the disk, not from the list, and leaves out the empty record at index
    // 0.
    auto titles = [&] {
        QList<BookmarkRecord> onDisk{BookmarkRecord{}};
        EXPECT_TRUE(Qdf3Format::read(readAll(user + "shared.qdf3"), onDisk));
        QStringList out;
        for (qsizetype i = 1; i < onDisk.size(); ++i) out << onDisk[i].ttl;
        return out;
    };
    // Makes a change that notes what it was told, appends one record and accepts. The title is
    // copied into the returned function, which outlives this call.
    const auto append = [&](const QString& title) {
        return [&, title](bool outside) {
            told << outside;
            list.records.append(rec(1, title, "http://" + title + "/"));
            return true;
        };
    };
    ASSERT_TRUE(saver.changeFile(list, base, append("one")));
    writeAll(user + "shared.qdf3",
             readAll(user + "shared.qdf3") + "lev=1\r\nttl=theirs\r\nurl=http://theirs/\r\n");
    // The file now holds "theirs", which base lacks, so the callback is told true. The list has
    // been read again by then, and so "two" lands after "theirs".
    ASSERT_TRUE(saver.changeFile(list, base, append("two")));
    EXPECT_EQ(told, (QList<bool>{false, true}));
    EXPECT_EQ(titles(), (QStringList{"mine", "one", "theirs", "two"}));
    // base moves along with each accepted change. If it did not, the next call would take the
    // program's own write for another writer's.
    EXPECT_EQ(base, list.records);
    EXPECT_FALSE(saver.changeFile(list, base, [](bool) { return false; }));
    EXPECT_EQ(titles(), (QStringList{"mine", "one", "theirs", "two"}));
}

// The given address and title come first and the page's own fill the gaps; "%20" in a title
// becomes a space. Without a title from either side it is "untitled", but without an address no
// record is made, even if a title was given.
TEST(BookmarkAddTest, TitleAndAddressRules) {
    struct Case {
        const char *url, *title, *locationUrl, *locationName;
        std::optional<std::pair<QString, QString>> made;  // title, url
    } cases[] = {
        {"", "", "http://page/", "Page", std::pair<QString, QString>{"Page", "http://page/"}},
        {"http://given/", "Given%20one", "http://page/", "Page",
         std::pair<QString, QString>{"Given one", "http://given/"}},
        {"", "", "http://page/", "", std::pair<QString, QString>{"untitled", "http://page/"}},
        {"", "", "  ", "Page", std::nullopt},
        {"", "T", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto r =
            tw::browser::BookmarkAdd::record(c.url, c.title, c.locationUrl, c.locationName);
        // Has to stop the test on a mismatch, because the lines below read both values.
        ASSERT_EQ(r.has_value(), c.made.has_value()) << c.title;
        if (!r) continue;
        EXPECT_EQ(r->ttl, c.made->first);
        EXPECT_EQ(r->url, c.made->second);
        EXPECT_EQ(r->lev, 1);
        EXPECT_EQ(r->kind, tw::browser::Bookmark);
        EXPECT_TRUE(r->com.isEmpty() && r->dat.isEmpty());
    }
}

TEST_F(BookmarkFiles, SaveNamesAndTheirExtensions) {
    BookmarkSaver saver(library, program);
    list.currentBookmarkFile = list.defaultBookmarkFile;
    // For the default file the proposal is built from the user's name, so the default itself is
    // not offered as a target. A file of the user's own keeps its name, as seen further down.
    EXPECT_EQ(saver.proposedFileName(list, ".qdf3"), program + "twbmk_Anna.qdf3");
    EXPECT_EQ(saver.proposedFileName(list, ".htm"), program + "twbmk_Anna.htm");
    list.currentBookmarkFile = user + "mine.qdf3";
    EXPECT_EQ(saver.proposedFileName(list, ".qdf3"), user + "mine.qdf3");
    // The export goes beside the bookmark file, never over it.
    EXPECT_EQ(saver.proposedFileName(list, ".htm"), user + "mine.htm");
    list.currentBookmarkFile = user + "safe.qdf3s";
    EXPECT_EQ(saver.proposedFileName(list, ".htm"), user + "safe.htm");

    // `tell` is whether the user should hear of the new extension. A missing or related one such
    // as .qdf or .QDF3S is replaced silently, a foreign one such as .txt is not. Only the last
    // extension goes, so a.b.htm becomes a.b.qdf3s; a dot in a folder name or at the start of the
    // file name begins no extension.
    struct Case {
        QString typed, extension, saved;
        bool tell;
    } cases[] = {
        {"/d/a.qdf3", ".qdf3", "/d/a.qdf3", false},
        {"/d/a.QDF3S", ".qdf3", "/d/a.qdf3", false},
        {"/d/a.qdf", ".qdf3", "/d/a.qdf3", false},
        {"/d/a.txt", ".qdf3", "/d/a.qdf3", true},
        {"/d/a.b.htm", ".qdf3s", "/d/a.b.qdf3s", true},
        {"/d/a", ".qdf3", "/d/a.qdf3", false},
        {"/d.x/a", ".qdf3", "/d.x/a.qdf3", false},
        {"/d/.hidden", ".qdf3", "/d/.hidden.qdf3", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // test.
        bool tell = !c.tell;
        EXPECT_EQ(BookmarkSaver::withDefaultExtension(c.typed, c.extension, &tell), c.saved);
        EXPECT_EQ(tell, c.tell) << c.typed.toStdString();
    }
    EXPECT_EQ(BookmarkSaver::extensionMessage(".qdf3"),
              "Your Bookmark file will be saved with the default extension\nfor Tidewake "
              "Bookmarks (.qdf3).");
    EXPECT_EQ(BookmarkSaver::extensionMessage(".qdf3s"),
              "Your Bookmark file will be saved with the default extension\nfor Tidewake "
              "Encrypted Bookmarks (.qdf3s).");
}

TEST_F(BookmarkFiles, EncryptingWipesThePlainFileOfTheSameName) {
    list.records = {BookmarkRecord{}, rec(1, "secret title", "http://s.example/")};
    BookmarkSaver saver(library, program);
    ASSERT_TRUE(saver.bmkSave(list, user + "z.qdf3"));
    // Forgets earlier wipes, so that the entry found below comes from the encryption.
    library.wiped.clear();
    EXPECT_EQ(saver.saveEncrypted(list, user + "z.qdf3s"), user + "z.qdf3s");
    // The plain file has to pass through the library's wipe; its absence alone would not show
    // that.
    EXPECT_TRUE(library.wiped.contains(user + "z.qdf3"));
    EXPECT_FALSE(QFile::exists(user + "z.qdf3"));
    EXPECT_TRUE(QFile::exists(user + "z.qdf3s"));
}
