// Processes that die mid-save and processes that write at the same time. The test binary runs
// itself as the child through a test that is otherwise skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <cstdio>

#include "browser/history/History.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryRecord.h"
#include "tests/browser/history/HistoryTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;
using namespace tw::test;

namespace {

const QString kBlank = "res://tw30plus.dll/blank.htm";
// The cut-off given to compactHistory. Visits made during the tests are later than this, and the
// tests count on none of them expiring.
const QDateTime kLongAgo(QDate(2000, 1, 1), QTime(0, 0));

// The child's work, chosen by TW_HISTORY_CHILD (append, compact, visits).
void childWork(const QString& mode, const QString& file, const QString& tag) {
    // Flushes because stdout is a pipe to the parent and would be buffered: without it the parent
    // would wait for a word still held in the child.
    auto say = [](const char* text) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    };
    // The one mode that ends by itself: 100 addresses of its own and 100 shared with the other
    // process, each visited once.
    if (mode == "visits") {
        for (int k = 0; k < 100; ++k) {
            addHistoryEntry(file, QStringLiteral("http://%1.example/%2").arg(tag).arg(k), "Own",
                            kBlank);
            addHistoryEntry(file, QStringLiteral("http://shared.example/%1").arg(k), "Shared",
                            kBlank);
        }
        say("done\n");
        return;
    }
    bool told = false;
    // Runs until the parent kills the process; there is no other way out.
    for (int k = 0;; ++k) {
        // Revisits of a few addresses mixed with new ones, so records move and the file grows.
        addHistoryEntry(file, QStringLiteral("http://site.example/%1").arg(k % 17), "Again",
                        kBlank);
        addHistoryEntry(file, QStringLiteral("http://%1.example/%2").arg(tag).arg(k), "New",
                        kBlank);
        // Compacts on every third turn, beginning with the first, so saving and compacting
        // alternate when the kill comes.
        if (mode == "compact" && k % 3 == 0) compactHistory(file, ExpireHistory, kLongAgo);
        // Reported once, after a full turn, so the file already exists and holds entries when the
        // parent begins its countdown.
        if (!told) {
            say("go\n");
            told = true;
        }
    }
}

// On Linux this link leads to the running binary, whatever the working directory or the name it
// was started by.
QString selfPath() { return QFileInfo("/proc/self/exe").canonicalFilePath(); }

// Starts this same binary with a filter that picks just the child test; the job travels in
// environment variables. Stderr is passed through for diagnosis, while stdout stays readable for
// the parent.
void startChild(QProcess& child, const QString& mode, const QString& file, const QString& tag) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TW_HISTORY_CHILD", mode);
    env.insert("TW_HISTORY_FILE", file);
    env.insert("TW_HISTORY_TAG", tag);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(selfPath(),
                {"--gtest_filter=HistoryChild.DISABLED_Work", "--gtest_also_run_disabled_tests"});
}

// Collects keys, not addresses, so an address left twice counts once and does not look like a loss
// or a gain.
QSet<QString> urlKeys(const QString& file) {
    QSet<QString> keys;
    for (const HistoryRecord& r : historyEntries(file)) keys.insert(historyUrlKey(r.url));
    return keys;
}

// Kills a child at random moments of its saving, many times over; after each death the file
// must be a whole, valid history that lost nothing it held before.
void killMidSave(const QString& mode, const QString& file, int rounds) {
    // The fixed seed repeats the same delays on each run, though where the kill falls in the
    // child's work still varies.
    QRandomGenerator random(20240607);
    for (int round = 0; round < rounds; ++round) {
        // The rounds share one file, so this set grows and each death puts all earlier entries at
        // risk again. Before the first round there is no file and the set is empty.
        const QSet<QString> before = urlKeys(file);
        QProcess child;
        startChild(child, mode, file, QStringLiteral("r%1").arg(round));
        ASSERT_TRUE(child.waitForStarted(10000));
        // Output may arrive in pieces, so it is gathered until the whole word is there.
        QByteArray said;
        while (!said.contains("go\n") && child.waitForReadyRead(60000)) said += child.readAll();
        ASSERT_TRUE(said.contains("go\n")) << "child never started writing";
        // Waits between 0 and just under 20 milliseconds, to spread the kills over the steps of
        // saving. SIGKILL cannot be caught, so the child gets no chance to tidy up.
        QThread::usleep(random.bounded(20000));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        // The file is examined once the child has ended, when it can no longer change it.
        ASSERT_TRUE(child.waitForFinished(10000));

        SCOPED_TRACE(QStringLiteral("%1 round %2").arg(mode).arg(round).toStdString());
        ASSERT_TRUE(HistoryFile::isValid(file));
        const QSet<QString> after = urlKeys(file);
        // Asks for a superset: the child may have added entries, but what was there before must
        // remain.
        EXPECT_TRUE(after.contains(before)) << "entries lost";
        // A record only partly written would show here as an empty address or a count below one.
        for (const HistoryRecord& r : historyEntries(file)) {
            ASSERT_FALSE(r.url.isEmpty());
            ASSERT_GE(r.visits, 1);
        }
        // The next visit mends an address left twice by a visit cut short.
        ASSERT_TRUE(addHistoryEntry(file, "http://parent.example/", "P", kBlank));
        EXPECT_TRUE(duplicatedUrls(file).isEmpty()) << duplicatedUrls(file).join(' ').toStdString();
    }
}

}  // namespace

// The disabled prefix keeps this out of normal runs. If disabled tests are switched on by hand,
// the missing variable makes it skip, so the endless modes cannot start by accident.
TEST(HistoryChild, DISABLED_Work) {
    const QString mode = qEnvironmentVariable("TW_HISTORY_CHILD");
    if (mode.isEmpty()) GTEST_SKIP() << "runs only as a child of the reliability tests";
    childWork(mode, qEnvironmentVariable("TW_HISTORY_FILE"),
              qEnvironmentVariable("TW_HISTORY_TAG"));
}

TEST(HistoryReliability, KilledWhileAppendingLeavesAWholeFile) {
    TestEnvironment env;
    const QString file = env.programFolder() + "twh_Anna.dat";
    killMidSave("append", file, 40);
}

TEST(HistoryReliability, KilledWhileCompactingLeavesTheOldOrTheNewFile) {
    TestEnvironment env;
    const QString file = env.programFolder() + "twh_Anna.dat";
    killMidSave("compact", file, 40);
    // Whatever a dead compaction left behind does not hinder the next one.
    ASSERT_TRUE(compactHistory(file, ExpireHistory, kLongAgo));
    // The count includes deleted records and the entries do not, so equal numbers mean that
    // compaction left no deleted record behind.
    EXPECT_EQ(historyRecordCount(file), historyEntries(file).size());
}

TEST(HistoryReliability, TwoProcessesVisitingAtOnceLoseNothing) {
    TestEnvironment env;
    const QString file = env.programFolder() + "twh_Anna.dat";
    QProcess first;
    QProcess second;
    // Both children are started before either is waited for, so that their writes overlap.
    startChild(first, "visits", file, "one");
    startChild(second, "visits", file, "two");
    ASSERT_TRUE(first.waitForFinished(300000));
    ASSERT_TRUE(second.waitForFinished(300000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);

    const auto entries = historyEntries(file);
    EXPECT_TRUE(duplicatedUrls(file).isEmpty());
    // 100 addresses from each process plus 100 shared ones.
    ASSERT_EQ(entries.size(), 300);
    qint64 visits = 0;
    for (const HistoryRecord& r : entries) {
        visits += r.visits;
        // Each process visits a shared address once, so the count must be 2. If one update had
        // overwritten the other it would be 1.
        EXPECT_EQ(r.visits, r.url.startsWith("http://shared.") ? 2 : 1) << r.url.toStdString();
    }
    // Two processes with 200 visits each. Together with the number of entries this shows that no
    // visit was lost or counted twice.
    EXPECT_EQ(visits, 400);
}
