/*
 * Checks the browsing history kept in a file of fixed-size records: a header, then one record a
 * visit, the newest last. Tests either record visits through the fixture's helper or write raw
 * bytes to stage a state, then act on the file and read the records back. A revisit adds a new
 * record carrying the old count and first date and blanks the old record; compacting later removes
 * the blanks. Because the file itself is the shared state, several tests change it between two
 * calls and expect the next call to go by what is there now.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "browser/history/History.h"
#include "browser/history/HistoryDate.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryRecord.h"
#include "tests/browser/history/HistoryTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;
using namespace tw::test;

namespace {

const QString kBlank = "res://tw30plus.dll/blank.htm";
const QDateTime kDay1(QDate(2024, 3, 1), QTime(10, 0));
const QDateTime kDay2(QDate(2024, 3, 2), QTime(11, 30));

// Gives a test its own environment and a history path inside it. No file exists at the start, so
// the first visit has to make it.
class History : public ::testing::Test {
protected:
    TestEnvironment env;
    // Built from env, which therefore has to be declared first.
    QString file = env.programFolder() + "twh_Anna.dat";

    bool visit(const QString& url, const QString& title = "T", const QDateTime& when = kDay1) {
        return addHistoryEntry(file, url, title, kBlank, when);
    }
};

}  // namespace

TEST_F(History, AddressesThatAreNotRecorded) {
    // Apart from blanks and blank pages, the list holds an error page, which carries a real
    // address after its "#", and a fragment with no page before it. Neither names a page that was
    // visited.
    const QString notPages[] = {
        "",     "   ", kBlank, "about:blank", "res://shdoclc.dll/dnserror.htm#http://x.example/",
        "#only"};
    for (const QString& url : notPages) {
        EXPECT_FALSE(visit(url)) << url.toStdString();
    }
    EXPECT_TRUE(historyEntries(file).isEmpty());
}

TEST_F(History, FirstVisitMakesTheFileAndOneEntry) {
    ASSERT_TRUE(visit("  http://a.example/page#part  ", "  A page  ", kDay1));
    EXPECT_TRUE(HistoryFile::isValid(file));
    // The header is as long as a record, 371 bytes, so one entry makes 742.
    EXPECT_EQ(QFileInfo(file).size(), 2 * 371);
    const auto entries = historyEntries(file);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].url, "http://a.example/page");
    EXPECT_EQ(entries[0].title, "A page");
    EXPECT_EQ(entries[0].visits, 1);
    EXPECT_DOUBLE_EQ(entries[0].firstVisit, toHistoryDate(kDay1));
    EXPECT_DOUBLE_EQ(entries[0].lastVisit, toHistoryDate(kDay1));
    // Read-only between uses.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // Only the owner may read and nobody may write, so each later visit has to get past the file's
    // own mode.
    EXPECT_EQ(st.st_mode & 0777, 0400u);
}

TEST_F(History, RevisitsMoveTheEntryToTheEnd) {
    struct Case {
        const char* name;
        QString second;
    };
    const Case cases[] = {
        {"same address", "http://a.example/x"},
        {"other letter case", "HTTP://A.EXAMPLE/X"},
        {"with a fragment", "http://a.example/x#top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty file, or the counts of the case before would add up.
        ASSERT_TRUE(compactHistory(file, ClearHistory, kDay1));
        ASSERT_TRUE(visit("http://a.example/x", "Old", kDay1));
        ASSERT_TRUE(visit("http://b.example/", "B", kDay1));
        ASSERT_TRUE(visit(c.second, "New", kDay2));
        // The old "x" record, "b" and the new "x" record make three. The old one is blanked in
        // place and not cut out, so "b" does not move.
        EXPECT_EQ(historyRecordCount(file), 3);  // one record left blank behind
        const auto entries = historyEntries(file);
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0].url, "http://b.example/");
        EXPECT_EQ(entries[1].url, storedUrlForm(c.second.section('#', 0, 0)));
        EXPECT_EQ(entries[1].title, "New");
        EXPECT_EQ(entries[1].visits, 2);
        // The first date is carried over from the old record; the last date and the title come
        // from the new visit.
        EXPECT_DOUBLE_EQ(entries[1].firstVisit, toHistoryDate(kDay1));
        EXPECT_DOUBLE_EQ(entries[1].lastVisit, toHistoryDate(kDay2));
    }
}

TEST_F(History, ADeletedEntryIsBlankedAndAVisitBeginsItAnew) {
    ASSERT_TRUE(visit("http://a.example/x", "A", kDay1));
    // Visited twice, so that a count of 1 after the deletion proves a fresh start and not a
    // carried-over number.
    ASSERT_TRUE(visit("http://a.example/x", "A", kDay1));
    ASSERT_TRUE(visit("http://b.example/", "B", kDay1));
    ASSERT_TRUE(deleteHistoryEntry(file, "HTTP://A.example/X#top"));
    ASSERT_EQ(historyEntries(file).size(), 1);
    EXPECT_EQ(historyEntries(file)[0].url, "http://b.example/");
    // Deleting an address that is not there counts as success, since the wanted state already
    // holds.
    EXPECT_TRUE(deleteHistoryEntry(file, "http://never.example/"));
    ASSERT_TRUE(visit("http://a.example/x", "A", kDay2));
    const auto entries = historyEntries(file);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].visits, 1);
    EXPECT_TRUE(duplicatedUrls(file).isEmpty());
}

TEST_F(History, LongAddressesAndTitlesAreCutAndStillMatch) {
    // The address has 17 + 300 = 317 characters and is stored as its first 255; the title goes
    // from 120 to 96. The second visit must be compared in its cut form, or the long address would
    // never match its own record and would be listed twice.
    const QString longUrl = "http://a.example/" + QString(300, 'p');
    ASSERT_TRUE(visit(longUrl, QString(120, 't')));
    ASSERT_TRUE(visit(longUrl, QString(120, 't')));
    const auto entries = historyEntries(file);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].url, longUrl.left(255));
    EXPECT_EQ(entries[0].title, QString(96, 't'));
    EXPECT_EQ(entries[0].visits, 2);
}

TEST_F(History, AnOlderInstallationsEntryIsFoundByItsText) {
    // The record holds é as the single byte E9, while the visit brings it as the two bytes C3 A9.
    // A comparison of bytes would miss it; compared as text, the entry is found and its count goes
    // from 7 to 8.
    writeBytes(file, HistoryRecord::header() +
                         rawRecord("http://caf\xe9.example/", "Caf\xe9", 100.0, 100.5, 7));
    ASSERT_TRUE(visit(QString::fromUtf8("http://caf\xc3\xa9.example/"), "Cafe", kDay2));
    const auto entries = historyEntries(file);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].visits, 8);
    EXPECT_EQ(entries[0].firstVisit, 100.0);
    // Written back as UTF-8.
    EXPECT_TRUE(readBytes(file).contains("http://caf\xc3\xa9.example/"));
}

TEST_F(History, SaturatedVisitCountStays) {
    writeBytes(file,
               HistoryRecord::header() + rawRecord("http://a.example/", "A", 1, 1, 2147483647));
    // The stored count is the largest a signed 32-bit number can hold, so adding one would
    // overflow. It has to stay put.
    ASSERT_TRUE(visit("http://a.example/"));
    EXPECT_EQ(historyEntries(file).at(0).visits, 2147483647);
}

TEST_F(History, InvalidOrMissingFilesAreReplacedByAnEmptyOne) {
    // In turn: nothing, a text that is too short, the right length with no text, a header one byte
    // short, and the right length (45 + 326 = 371) in the wrong letter case. The last shows that
    // the header is compared exactly, unlike addresses.
    const QByteArray invalid[] = {
        QByteArray(), QByteArray("Tidewake Browser History File"), QByteArray(371, ' '),
        HistoryRecord::header().left(370),
        "tidewake browser history file version 1.00.00" + QByteArray(326, ' ')};
    for (const QByteArray& bytes : invalid) {
        writeBytes(file, bytes);
        // False means that the file had to be made anew, not that the call failed: the header is
        // there afterwards, and a second call returns true.
        EXPECT_FALSE(ensureHistoryFile(file));
        EXPECT_EQ(readBytes(file), HistoryRecord::header());
        EXPECT_TRUE(ensureHistoryFile(file));
    }
    QFile::remove(file);
    EXPECT_FALSE(ensureHistoryFile(file));
    EXPECT_EQ(readBytes(file), HistoryRecord::header());
    // A valid file with trailing bytes stays as it is.
    const QByteArray valid =
        HistoryRecord::header() + rawRecord("http://a.example/", "A", 1, 1, 1) + "xyz";
    writeBytes(file, valid);
    // Three bytes that do not fill a record do not make the file invalid, and the check does not
    // trim them.
    EXPECT_TRUE(ensureHistoryFile(file));
    EXPECT_EQ(readBytes(file), valid);
}

// A read that fails for a passing reason is no reason to throw the user's history away.
TEST_F(History, AFileThatCannotBeReadNowIsKept) {
    const QByteArray kept = HistoryRecord::header() + rawRecord("http://a.example/", "A", 1, 1, 3);
    // The failure is set for one check only, so it is armed again before each call. All three
    // calls must refuse and leave the bytes alone, where an invalid file would have been replaced.
    for (int error : {EMFILE, EIO, EACCES}) {
        writeBytes(file, kept);
        HistoryFile::failNextChecks(1, error);
        EXPECT_FALSE(ensureHistoryFile(file)) << error;
        EXPECT_EQ(readBytes(file), kept) << error;
        HistoryFile::failNextChecks(1, error);
        EXPECT_FALSE(visit("http://b.example/")) << error;
        EXPECT_EQ(readBytes(file), kept) << error;
        HistoryFile::failNextChecks(1, error);
        // The record's date lies far before this cutoff, so a compaction that went ahead in spite
        // of the error would drop it.
        EXPECT_FALSE(compactHistory(file, ExpireHistory, QDateTime(QDate(2000, 1, 1), QTime(0, 0))))
            << error;
        EXPECT_EQ(readBytes(file), kept) << error;
        // Once the system recovers, the same file takes the visit.
        ASSERT_TRUE(visit("http://b.example/")) << error;
        EXPECT_EQ(historyEntries(file).size(), 2) << error;
    }
}

TEST_F(History, ExpiryAndClearing) {
    const QDateTime start(QDate(2024, 6, 30), QTime(12, 0));
    struct Case {
        const char* name;
        int mode;
        QDateTime cutoff;
        QStringList kept;
    };
    const QString d31 = "http://d31.example/", d29 = "http://d29.example/",
                  now = "http://now.example/", moved = "http://moved.example/";
    // The date of the last visit decides, and a visit exactly at the cutoff stays: with the cutoff
    // at start-up "now" is kept, while "moved", one second earlier, goes. With 30 days "d31" goes
    // and "moved" stays, although its first visit was 31 days ago.
    const Case cases[] = {
        {"keep 0 days: all before start-up go", ExpireHistory, start, {now}},
        {"keep 30 days", ExpireHistory, start.addDays(-30), {d29, now, moved}},
        {"keep 365 days", ExpireHistory, start.addDays(-365), {d31, d29, now, moved}},
        {"other modes keep all dates", 3, start, {d31, d29, now, moved}},
        {"clear", ClearHistory, start.addDays(-365), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(compactHistory(file, ClearHistory, start));
        ASSERT_TRUE(visit(d31, "T", start.addDays(-31)));
        ASSERT_TRUE(visit(moved, "T", start.addDays(-31)));
        ASSERT_TRUE(visit(d29, "T", start.addDays(-29)));
        ASSERT_TRUE(visit(moved, "T", start.addDays(-29)));  // leaves a blank record
        ASSERT_TRUE(visit(now, "T", start));
        ASSERT_TRUE(visit(moved, "", start.addSecs(-1)));  // just before start-up
        const QStringList& kept = c.kept;
        // Six records go in: d31, blank, d29, blank, now, moved. The two blanks go whatever the
        // mode, and the rest keep their order.
        ASSERT_TRUE(compactHistory(file, c.mode, c.cutoff));
        QStringList urls;
        for (const auto& r : historyEntries(file)) urls << r.url;
        EXPECT_EQ(urls, kept);
        EXPECT_EQ(historyRecordCount(file), kept.size());  // no blank records left
        EXPECT_TRUE(HistoryFile::isValid(file));
    }
}

TEST_F(History, CompactingWithoutAFileOrWithAnInvalidOneLeavesAnEmptyHistory) {
    // A missing file is no failure here, and neither is an invalid one: both end as a bare header.
    EXPECT_TRUE(compactHistory(file, ExpireHistory, kDay1));
    EXPECT_EQ(readBytes(file), HistoryRecord::header());
    writeBytes(file, "garbage");
    EXPECT_TRUE(compactHistory(file, ExpireHistory, kDay1));
    EXPECT_EQ(readBytes(file), HistoryRecord::header());
}

TEST_F(History, AnotherWritersChangesAreSeen) {
    // This process has looked at the file; then it is changed behind its back, in place and by
    // replacement. Its next visits must neither lose the other's entries nor duplicate one.
    ASSERT_TRUE(visit("http://a.example/"));
    QByteArray bytes = readBytes(file);
    bytes += rawRecord("http://b.example/", "B", 1, 1, 4);
    writeBytes(file, bytes);
    // The other writer's record counts 4, so 5 shows that it was found, although this process had
    // not written it.
    ASSERT_TRUE(visit("http://b.example/"));
    EXPECT_TRUE(duplicatedUrls(file).isEmpty());
    EXPECT_EQ(historyEntries(file).last().visits, 5);

    // Replaced by a file where "a" sits elsewhere.
    writeBytes(file, HistoryRecord::header() + rawRecord("http://c.example/", "C", 1, 1, 1) +
                         rawRecord("http://a.example/", "A", 1, 1, 9));
    // "a" was the first record when this process last wrote it and is now the second. A remembered
    // position would blank "c" and leave "a" twice; the right one turns 9 into 10.
    ASSERT_TRUE(visit("http://a.example/"));
    EXPECT_TRUE(duplicatedUrls(file).isEmpty());
    EXPECT_EQ(historyEntries(file).last().visits, 10);
}

TEST_F(History, AVisitCutShortBetweenItsTwoWritesIsMended) {
    // The new record was written, the old one not yet blanked.
    writeBytes(file, HistoryRecord::header() + rawRecord("http://a.example/", "A", 1, 1, 1) +
                         rawRecord("http://b.example/", "B", 1, 1, 1) +
                         rawRecord("http://a.example/", "A", 1, 2, 2));
    // The visit is to a third address, so the mending does not depend on the doubled one being
    // visited again. The later "a" record wins, as it holds the newer count.
    ASSERT_TRUE(visit("http://c.example/"));
    EXPECT_TRUE(duplicatedUrls(file).isEmpty());
    QStringList urls;
    for (const auto& r : historyEntries(file)) urls << r.url;
    EXPECT_EQ(urls, QStringList({"http://b.example/", "http://a.example/", "http://c.example/"}));
    EXPECT_EQ(historyEntries(file).at(1).visits, 2);

    // Compacting keeps only the later record of an address found twice.
    writeBytes(file, HistoryRecord::header() + rawRecord("http://a.example/", "A", 1, 1, 1) +
                         rawRecord("http://A.example/", "A", 1, 2, 2));
    // The cutoff is so early that neither record expires. The one that goes is dropped as a
    // duplicate, "a.example" and "A.example" being the same address.
    ASSERT_TRUE(compactHistory(file, ExpireHistory, QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
    ASSERT_EQ(historyEntries(file).size(), 1);
    EXPECT_EQ(historyEntries(file).at(0).visits, 2);
}

TEST_F(History, ClearingReplacesTheFileInsteadOfDeletingIt) {
    ASSERT_TRUE(visit("http://a.example/"));
    const QString temp = HistoryFile::tempPathFor(file);
    EXPECT_EQ(temp, env.programFolder() + "twh_Anna.tmp");
    // A temporary file left behind by a process that died does not get in the way.
    writeBytes(temp, "stale");
    // The stale file is read-only as well, so simply opening it for writing would be refused to an
    // ordinary user.
    QFile::setPermissions(temp, QFileDevice::ReadOwner);
    ASSERT_TRUE(compactHistory(file, ClearHistory, kDay1));
    EXPECT_EQ(readBytes(file), HistoryRecord::header());
    // The temporary file must end up as the history file itself, leaving nothing under its own
    // name.
    EXPECT_FALSE(QFile::exists(temp));
}
