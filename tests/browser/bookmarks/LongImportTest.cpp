// Long imports tell how far they have come, stop when cancelled and never give part of a file:
// a file cut, grown or replaced while it is read is refused as a whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <memory>

#include "browser/bookmarks/BookmarkImport.h"
#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/bookmarks/SteadyFileRead.h"
#include "browser/bookmarks/WorkProgress.h"
#include "tests/browser/bookmarks/LargeExports.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::writeAll;

namespace {

// A places database with `count` bookmarks in the menu folder.
void makePlaces(const QString& path, int count) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The rows go in between one BEGIN and one COMMIT. Without them SQLite would commit after each
    // of the 60000 inserts that a count of 30000 makes, which is far slower.
    QByteArray sql =
        "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
        "CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, "
        "parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);"
        "INSERT INTO moz_bookmarks VALUES(1,2,NULL,0,0,'','root________'),"
        "(2,2,NULL,1,0,'menu','menu________');BEGIN;";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 10);
        sql += "INSERT INTO moz_places VALUES(" + n + ",'https://site" + n + ".example/','');" +
               "INSERT INTO moz_bookmarks VALUES(" + n + ",1," + n + ",2," + n + ",'Site " + n +
               "','g" + n + "');";
    }
    sql += "COMMIT;";
    // The message is streamed only when the check fails, so the pointer may stay null after a good
    // run.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_close(db);
}

struct Source {
    const char* name;
    BookmarkImport::Source source;
    const char* file;
    qsizetype records;  // what a whole read gives, the source's folder included
};

// The sums are parts of one count. For Firefox they are the source's folder, one record for the
// two folder rows that makePlaces writes, and 30000 bookmarks, 30002 in all.
const Source kSources[] = {
    {"Netscape", BookmarkImport::Netscape, "large.html", 1 + 300 + 30000},
    {"Chromium", BookmarkImport::Chromium, "Bookmarks", 1 + 1 + 30000},
    {"Firefox", BookmarkImport::Firefox, "places.sqlite", 1 + 1 + 30000},
};

// Runs each test once per entry of kSources, on a fresh file in a test environment of its own.
class LongImport : public ::testing::TestWithParam<Source> {
protected:
    tw::test::TestEnvironment env;
    QString path;

    // The sources differ, so exactly one of the three branches writes the file. A fatal failure
    // inside makePlaces leaves only that function, but GoogleTest then skips the test body, so no
    // test reads a half-made database.
    void SetUp() override {
        const Source& s = GetParam();
        path = env.root() + "/" + s.file;
        if (s.source == BookmarkImport::Netscape) writeAll(path, tw::test::netscapeExport(30000));
        if (s.source == BookmarkImport::Chromium) writeAll(path, tw::test::chromiumProfile(30000));
        if (s.source == BookmarkImport::Firefox) makePlaces(path, 30000);
    }
    // What was there before the import; it must stay as it was when nothing comes of it.
    static QList<BookmarkRecord> before() {
        // Two records, an empty one and a filled one. The tests count from this 2: a whole read
        // adds behind them, a read that came to nothing leaves the count at 2.
        BookmarkRecord r;
        r.lev = 1;
        r.ttl = "mine";
        r.url = "http://mine.example/";
        return {BookmarkRecord{}, r};
    }
};

// Collects each report of the callback during one read and checks the row of numbers afterwards.
// It must begin at 0, never go back and end at the size of the file.
TEST_P(LongImport, ReportsTheBytesReadUpToTheWhole) {
    QList<qint64> done;
    qint64 total = -1;
    WorkProgress progress([&](qint64 d, qint64 t) {
        done << d;
        total = t;
    });
    QList<BookmarkRecord> records = before();
    ASSERT_TRUE(BookmarkImport::read(GetParam().source, path, records, &progress));
    // The read appends: for Firefox 2 + 30002 = 30004 records.
    EXPECT_EQ(records.size(), 2 + GetParam().records);
    EXPECT_EQ(total, QFile(path).size());
    // More than two reports means at least one between the first and the last. It also has to be
    // an ASSERT, since front() and back() below may not be called on an empty list.
    ASSERT_GT(done.size(), 2) << "a file of more than a megabyte is read in pieces";
    EXPECT_EQ(done.front(), 0);
    EXPECT_EQ(done.back(), total);
    // Equal neighbours count as sorted, so the same number may be told twice.
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
}

// Each threshold cancels from inside the progress callback, at the first report that reaches it: 0
// at the very first, 1 as soon as some bytes are in, and the file size only when the whole file
// has been read.
TEST_P(LongImport, CancelledLeavesTheRecordsAsTheyWere) {
    // Cancelled at the start, in the midst, and after the last byte (while it is parsed).
    for (const qint64 at : {qint64(0), qint64(1), QFile(path).size()}) {
        // The callback has to be handed over before the object it cancels exists. It therefore
        // holds this pointer by reference, and the pointer must be filled before the read starts
        // reporting.
        WorkProgress* self = nullptr;
        WorkProgress progress([&](qint64 d, qint64) {
            if (d >= at) self->cancel();
        });
        self = &progress;
        QList<BookmarkRecord> records = before();
        // Starts as a different failure, so that Cancelled below can only have been set by the
        // read.
        BookmarkImport::Failure failure = BookmarkImport::NotBookmarks;
        EXPECT_FALSE(BookmarkImport::read(GetParam().source, path, records, &progress, &failure))
            << at;
        EXPECT_EQ(failure, BookmarkImport::Cancelled) << at;
        EXPECT_EQ(records.size(), 2) << at;
    }
}

// The name becomes the end of the test's name, as in CancelledLeavesTheRecordsAsTheyWere/Firefox.
// GoogleTest wants such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, LongImport, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to disturb a file while it is being read. The change is a plain function pointer, so its
// lambdas capture nothing and get the path as their argument.
struct Meddling {
    const char* name;
    void (*change)(const QString& path);
};

const Meddling kMeddling[] = {
    {"Cut", [](const QString& path) { QFile::resize(path, 1000); }},
    {"Grown",
     [](const QString& path) {
         // Adds 3 << 20 = 3145728 blanks at the end. The QFile closes when the lambda returns, so
         // the bytes have left its buffer before the reader goes on.
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::Append));
         f.write(QByteArray(3 << 20, ' '));
     }},
    {"Replaced",
     [](const QString& path) {
         // The other file is written beside the first and renamed over it, so the path leads from
         // one whole file to another with no cut state between. A handle opened earlier would
         // still show the old bytes, which is why this differs from a rewrite in place.
         writeAll(path + ".new", tw::test::netscapeExport(10));
         ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(),
                               QFile::encodeName(path).constData()),
                   0);
     }},
    {"RewrittenInPlace",
     [](const QString& path) {
         // Ten bytes are laid over the last ten, so the size stays the same and gives no hint of
         // the change.
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(f.size() - 10);
         f.write("0123456789");
         // Some file systems keep times coarser than one write apart.
         f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
     }},
};

class ChangedWhileRead : public ::testing::TestWithParam<Meddling> {};

// The file is changed from inside the progress callback, in the middle of the read. The import
// must then answer Changed and leave the record list alone, whichever way the file was disturbed.
TEST_P(ChangedWhileRead, IsRefusedAsAWhole) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/large.html";
    writeAll(path, tw::test::netscapeExport(60000));
    // 2 << 20 is 2097152 bytes. The file must be long enough for a report to come while part of it
    // is still unread.
    ASSERT_GT(QFile(path).size(), 2 << 20);
    bool changed = false;
    WorkProgress progress([&](qint64 done, qint64) {
        // Waits until some bytes have been read, then changes the file a single time. The flag is
        // set first, and later reports pass by.
        if (done > 0 && !changed) {
            changed = true;
            GetParam().change(path);
        }
    });
    QList<BookmarkRecord> records{BookmarkRecord{}};
    BookmarkImport::Failure failure = BookmarkImport::NotBookmarks;
    EXPECT_FALSE(BookmarkImport::readNetscape(path, "large", records, &progress, &failure));
    // Shows that the callback got its chance, so the refusal was tested against a file that did
    // change.
    EXPECT_TRUE(changed);
    EXPECT_EQ(failure, BookmarkImport::Changed);
    EXPECT_EQ(records.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ChangedWhileRead, ::testing::ValuesIn(kMeddling),
                         [](const auto& info) { return std::string(info.param.name); });

// A running Firefox writes its database now and then: a copy that met a write is made again,
// and only a database that keeps changing is given up.
TEST(LongImportFirefox, ACopyThatMetAWriteIsMadeAgain) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/places.sqlite";
    makePlaces(path, 30000);
    // With 1 the first copy is spoiled and the next one succeeds. With 3 the first three copies
    // are spoiled and a fourth would be clean, so the expected failure also shows that no fourth
    // copy is tried.
    for (const int writes : {1, 3}) {
        int written = 0;
        bool newCopy = false;
        // One write in the midst of each copy, for the first `writes` copies.
        WorkProgress progress([&](qint64 done, qint64) {
            // A report of 0 marks the start of a copy and allows one write. The next report above
            // 0 uses it up, so a copy meets at most one write however many reports it gives.
            if (done == 0) newCopy = true;
            if (done == 0 || !newCopy || written == writes) return;
            newCopy = false;
            ++written;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Only the modification time moves, by 10, 20 and 30 seconds ahead for the three
            // writes. Each time thus differs clearly from the one before, and the contents stay
            // valid for the copy that succeeds.
            f.setFileTime(QDateTime::currentDateTime().addSecs(10 * written),
                          QFileDevice::FileModificationTime);
        });
        QList<BookmarkRecord> records;
        BookmarkImport::Failure failure = BookmarkImport::NotBookmarks;
        const bool read =
            BookmarkImport::readFirefox(path, "Firefox", records, &progress, &failure);
        EXPECT_EQ(written, writes);
        if (writes == 1) {
            EXPECT_TRUE(read);
            EXPECT_EQ(records.size(), 2 + 30000);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(failure, BookmarkImport::Changed);
            EXPECT_TRUE(records.isEmpty());
        }
    }
}

TEST(SteadyFileRead, CopiesOnlyForTheUserAndNeverOverAFile) {
    tw::test::TestEnvironment env;
    writeAll(env.root() + "/from", "bytes");
    SteadyFileRead reader;
    ASSERT_EQ(reader.copy(env.root() + "/from", env.root() + "/to"), SteadyFileRead::Ok);
    EXPECT_EQ(tw::test::readAll(env.root() + "/to"), "bytes");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(env.root() + "/to").constData(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The target is there from the first copy, and that alone turns the same call into a failure.
    EXPECT_EQ(reader.copy(env.root() + "/from", env.root() + "/to"), SteadyFileRead::Unreadable);
    // A read that fails must leave the caller's buffer as it was, which the last line checks after
    // both failures.
    QByteArray bytes = "kept";
    EXPECT_EQ(reader.read(env.root(), bytes), SteadyFileRead::Unreadable);  // a folder
    EXPECT_EQ(reader.read(env.root() + "/none", bytes), SteadyFileRead::Unreadable);
    EXPECT_EQ(bytes, "kept");
}

// Runs the event loop until the job tells it has finished.
void waitFor(BookmarkImportJob& job) {
    // The connection is made before running() is asked. A job that has already finished sends no
    // further signal, so entering the loop for it would wait forever.
    QEventLoop loop;
    QObject::connect(&job, &BookmarkImportJob::finished, &loop, &QEventLoop::quit);
    if (job.running()) loop.exec();
}

TEST(BookmarkImportJob, ReadsOnAThreadOfItsOwnAndTellsOnItsOwn) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/large.html";
    writeAll(path, tw::test::netscapeExport(30000));
    BookmarkImportJob job;
    QList<qint64> done;
    bool onOwnThread = true;
    QObject::connect(&job, &BookmarkImportJob::progressed, &job, [&](qint64 d, qint64 total) {
        // Once false the flag stays false, so a single report on the wrong thread fails the test.
        onOwnThread = onOwnThread && QThread::currentThread() == job.thread();
        done << d;
        EXPECT_EQ(total, QFile(path).size());
    });
    job.start(BookmarkImport::Netscape, path);
    // Holds straight after start(), before the event loop has had a turn.
    EXPECT_TRUE(job.running());
    waitFor(job);
    EXPECT_FALSE(job.running());
    ASSERT_TRUE(job.ok());
    // The same 30301 records that kSources expects of a whole Netscape read. The first is the
    // source's folder, titled after the file name without its ending.
    EXPECT_EQ(job.records().size(), 1 + 300 + 30000);
    EXPECT_EQ(job.records().front().ttl, "large");
    EXPECT_TRUE(onOwnThread);
    ASSERT_FALSE(done.isEmpty());
    EXPECT_EQ(done.back(), QFile(path).size());
}

TEST(BookmarkImportJob, CancelledBeforeItsEndIsToldComesToNothing) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/small.html";
    writeAll(path, tw::test::netscapeExport(3));
    BookmarkImportJob job;
    job.start(BookmarkImport::Netscape, path);
    // The thread may well have read it all by now: what counts is that nobody took it yet.
    QThread::msleep(20);
    // The event loop has not run since start(), so the end of the job has not been told yet.
    // Cancelling must still win over a result that may already be complete.
    job.cancel();
    waitFor(job);
    EXPECT_FALSE(job.ok());
    EXPECT_EQ(job.failure(), BookmarkImport::Cancelled);
    EXPECT_TRUE(job.records().isEmpty());
}

TEST(BookmarkImportJob, GoneWhileReadingStopsItsThread) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/large.html";
    writeAll(path, tw::test::netscapeExport(30000));
    auto job = std::make_unique<BookmarkImportJob>();
    job->start(BookmarkImport::Netscape, path);
    job.reset();  // waits for the thread; a sanitizer build tells of anything left behind
    SUCCEED();
}

}  // namespace
