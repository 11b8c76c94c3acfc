/*
 * Checks how link files are read, written, encrypted and added to, using real files in a test
 * folder and a fake library that supplies the key and records wipes and registry writes. Link
 * lists keep an empty record at index 0, and reading returns the last index, not a count. The
 * tests write a file, read it back and compare both the records and the raw bytes. Encrypted
 * writes go to the next free name, so the tests follow the name that the writer reports back.
 * Failed reads and missing keys must leave the disk as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "browser/datafiles/DefaultDataFile.h"
#include "browser/links/LinksFile.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::FakeLibrary;
using tw::test::readAll;
using tw::test::writeAll;

namespace {

class LinksFiles : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so env has to stand before program
    // and user, which ask it for their folders.
    tw::test::TestEnvironment env;
    FakeLibrary library;
    QString program = env.programFolder();
    QString user = env.root() + "/home/";
    // The retry counter belongs to the class and outlives a test, so it is reset here to keep one
    // test's failures from counting in the next.
    void SetUp() override { DefaultDataFile::resetRetryCounter(); }
};

}  // namespace

TEST_F(LinksFiles, DefaultFileIsWrittenAndStartsWithAnEmptyLink) {
    LinksFile file(library, program);
    QList<LinkRecord> links;
    LinksFile::ReadStatus status;
    // The result is the last index: 4 means links 1 to 4 after the unused index 0. The test itself
    // puts no file there beforehand.
    EXPECT_EQ(file.readLinks(links, program + "twlnk_Tidewake.hvn", &status), 4);
    EXPECT_EQ(status, LinksFile::ReadStatus::Read);
    EXPECT_EQ(links[1], LinkRecord{});
    EXPECT_EQ(links[2].address, "ticicq:");
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(links[i].name.isEmpty());
}

// Both the name and the content decide the outcome: the same header that reads well as .qdf4 is
// NotValid under the name renamed.qdf3. A valid header without records is still Read, with 0 as
// the last index.
TEST_F(LinksFiles, ReadOutcomes) {
    const QByteArray header = "Halvorn Tidewake Browser <User Links for A>\r\nformat=qdf4\r\n\r\n";
    writeAll(user + "ok.qdf4", header + "nme=A\r\nurl=http://a/\r\n");
    writeAll(user + "none.qdf4", header);
    writeAll(user + "bookmarks.hvn", "format=qdf3\r\n");
    writeAll(user + "renamed.qdf3", header);
    const struct {
        QString path;
        LinksFile::ReadStatus status;
        qint32 last;
    } cases[] = {
        {user + "ok.qdf4", LinksFile::ReadStatus::Read, 1},
        {user + "none.qdf4", LinksFile::ReadStatus::Read, 0},
        {user + "bookmarks.hvn", LinksFile::ReadStatus::WrongType, 0},
        {user + "renamed.qdf3", LinksFile::ReadStatus::NotValid, 0},
        {user + "missing.qdf4", LinksFile::ReadStatus::NotValid, 0},
        {env.root() + "/nowhere/twlnk_Tidewake.hvn", LinksFile::ReadStatus::NotValid, 0},
    };
    LinksFile file(library, program);
    for (const auto& c : cases) {
        // The list already holds a record when it is passed in, so a result of 0 shows that old
        // entries are not counted.
        QList<LinkRecord> links{{"old", "", ""}};
        LinksFile::ReadStatus status;
        EXPECT_EQ(file.readLinks(links, c.path, &status), c.last) << c.path.toStdString();
        EXPECT_EQ(status, c.status) << c.path.toStdString();
    }
}

TEST_F(LinksFiles, WritePlainAndEncrypted) {
    LinksFile file(library, program);
    const QList<LinkRecord> links{{}, {"Name", "http://n/", "Tip"}};
    QString written;
    // The flags ask for a plain file marked as an alternate one, which is where "(alternate file)"
    // in the expected header comes from.
    ASSERT_EQ(file.writeLinks(links, user + "l.qdf4", false, true, &written),
              LinksFile::WriteStatus::Written);
    EXPECT_EQ(written, user + "l.qdf4");
    // Index 0 is written out as a record with empty fields, so two list entries give two
    // nme/url/tip groups.
    EXPECT_EQ(
        readAll(written),
        "Halvorn Tidewake Browser <User Links for Anna> (alternate file)\r\nformat=qdf4\r\n"
        "param=\r\ntag=\r\n\r\nnme=\r\nurl=\r\ntip=\r\nnme=Name\r\nurl=http://n/\r\ntip=Tip\r\n");

    // Encrypted: a plain file under the plain name is wiped and an existing encrypted file
    // is never overwritten; the new one takes the next free name.
    writeAll(user + "e.qdf4", "nme=Clear\r\n");
    // Round 0 finds e.qdf4s free and takes it; round 1 finds it in use and goes on to e0.qdf4s.
    const QStringList names{user + "e.qdf4s", user + "e0.qdf4s"};
    for (int round = 0; round < 2; ++round) {
        QList<LinkRecord> changed = links;
        changed[1].name = QStringLiteral("Round %1").arg(round);
        // Given by the plain name or by the encrypted one: the same outcome.
        ASSERT_EQ(file.writeLinks(changed, round == 0 ? user + "e.qdf4" : names[0], true, false,
                                  &written),
                  LinksFile::WriteStatus::Written);
        EXPECT_EQ(written, names[round]);
        // The name must not be readable in the raw bytes, or the file was written in plain form.
        EXPECT_FALSE(readAll(written).contains("Round"));
        // Index 0 comes back as an empty link 1, as with a plain file.
        QList<LinkRecord> back;
        EXPECT_EQ(file.readLinks(back, written), 2);
        EXPECT_EQ(back, (QList<LinkRecord>{{}, {}, changed[1]}));
    }
    // The plain file is wiped in round 0 and is gone by round 1, so the count over both rounds
    // stays at one.
    EXPECT_EQ(library.wiped.count(user + "e.qdf4"), 1);
    EXPECT_EQ(QDir(user).entryList({"e*.qdf4", "e*.qdf4s", "e*.qdf4d"}, QDir::Files),
              (QStringList{"e.qdf4s", "e0.qdf4s"}));
    // No working file with a twt_ name may stay behind in the program folder.
    EXPECT_TRUE(QDir(program).entryList({"twt_*"}, QDir::Files).isEmpty());

    // A key made of blanks counts as no key, and the refusal must come before a file is created.
    library.key = "   ";
    EXPECT_EQ(file.writeLinks(links, user + "f.qdf4s", true), LinksFile::WriteStatus::NoKey);
    EXPECT_FALSE(QFile::exists(user + "f.qdf4s"));
}

TEST_F(LinksFiles, AddingKeepsWhatAnotherProcessWrote) {
    LinksFile file(library, program);
    ASSERT_EQ(file.writeLinks({{}, {"A", "http://a/", ""}}, user + "l.qdf4", false),
              LinksFile::WriteStatus::Written);
    // Appending behind the LinksFile object's back plays the other process. Adding C must read the
    // file again, or B would be lost.
    writeAll(user + "l.qdf4", readAll(user + "l.qdf4") + "nme=B\r\nurl=http://b/\r\n");
    QList<LinkRecord> now;
    ASSERT_TRUE(file.addLinkToFile(user + "l.qdf4", {"C", "http://c/", "c"}, &now));
    // Links without a name are never shown; the file starts with one empty record again.
    ASSERT_EQ(now.size(), 4);
    EXPECT_EQ(now[1].name, "A");
    EXPECT_EQ(now[2].name, "B");
    EXPECT_EQ(now[3].name, "C");
    EXPECT_TRUE(readAll(user + "l.qdf4").contains("\r\n\r\nnme=\r\nurl=\r\ntip=\r\nnme=A\r\n"));
}

TEST_F(LinksFiles, AddingKeepsTheFileFormAndNeverGuesses) {
    LinksFile file(library, program);
    QString written;
    ASSERT_EQ(file.writeLinks({{}, {"A", "http://a/", ""}}, user + "k.qdf4", true, false, &written),
              LinksFile::WriteStatus::Written);
    ASSERT_EQ(written, user + "k.qdf4s");
    EXPECT_TRUE(file.isEncrypted(written));
    EXPECT_FALSE(file.isEncrypted(user + "k.qdf4"));

    // An encrypted file stays encrypted, under the next free name.
    QList<LinkRecord> now;
    // Starts as Failed so that the Written checked below can come only from the call.
    LinksFile::WriteStatus status = LinksFile::WriteStatus::Failed;
    ASSERT_TRUE(file.addLinkToFile(written, {"C", "http://c/", "c"}, &now, &status, &written));
    EXPECT_EQ(status, LinksFile::WriteStatus::Written);
    EXPECT_EQ(written, user + "k0.qdf4s");
    EXPECT_FALSE(QFile::exists(user + "k.qdf4"));
    EXPECT_FALSE(readAll(written).contains("nme=C"));
    // Read back, the empty index 0 is an empty link 1 before the links.
    QList<LinkRecord> back;
    // Records 0, 1, 2 and 3 are empty, empty, A and C, so the last index is 3. The list handed out
    // by addLinkToFile has no second empty record, hence mid(2) against mid(1).
    EXPECT_EQ(file.readLinks(back, written), 3);
    EXPECT_EQ(back.mid(2), now.mid(1));
    EXPECT_EQ(now.size(), 3);

    // No key: nothing is written, and the caller can tell it from a failure.
    library.key.clear();
    EXPECT_FALSE(file.addLinkToFile(written, {"D", "http://d/", ""}, nullptr, &status));
    EXPECT_EQ(status, LinksFile::WriteStatus::NoKey);
    // k1.qdf4s is the name the next encrypted write would have taken, so its absence shows that
    // nothing was written.
    EXPECT_FALSE(QFile::exists(user + "k1.qdf4s"));

    // A file that cannot be read is left as it is.
    for (const QByteArray& garbled :
         {QByteArray("format=qdf3\r\n"), QByteArray::fromHex("00ff0d0a")}) {
        writeAll(user + "g.qdf4", garbled);
        // Preset to the opposite of what is expected, so a status that was never set would fail
        // the test.
        status = LinksFile::WriteStatus::Written;
        EXPECT_FALSE(file.addLinkToFile(user + "g.qdf4", {"E", "http://e/", ""}, nullptr, &status));
        EXPECT_EQ(status, LinksFile::WriteStatus::NotRead);
        EXPECT_EQ(readAll(user + "g.qdf4"), garbled);
    }
}

TEST_F(LinksFiles, InvalidDefaultIsForgotten) {
    LinksFile file(library, program);
    LinksList state;
    // The file is never created, which makes it invalid. Both fields name it, and both must be
    // emptied.
    state.defaultLinksFile = state.currentLinksFile = user + "bad.qdf4";
    file.forgetInvalidDefault(state, "\\TidewakeBrowser\\Users\\Default");
    EXPECT_TRUE(state.defaultLinksFile.isEmpty());
    EXPECT_TRUE(state.currentLinksFile.isEmpty());
    // Exactly one registry write is expected, and it stores an empty text so that the bad name is
    // not loaded again.
    ASSERT_EQ(library.regWrites.size(), 1);
    EXPECT_EQ(library.regWrites[0],
              (QStringList{"\\TidewakeBrowser\\Users\\Default", "User Links File", ""}));
    EXPECT_EQ(LinksFile::invalidDefaultMessage(),
              "Your default Link file is invalid.\nPlease load another from the\nCustomize Links "
              "dialog box.");
}
