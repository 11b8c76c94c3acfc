/*
 * Starts this same test program again as child processes that save or extend a bookmarks or a
 * links file, then reads the file back and judges it. A child learns its job, file and program
 * folder from environment variables, so the parent sets those before the start. One test kills the
 * child in the middle of its saves and asks which saved list is left; the other runs two children
 * on one file and counts the entries.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include "browser/bookmarks/Qdf3Format.h"
#include "browser/chrome/Qdf4Format.h"
#include "tests/bookmarks/ChildWork.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;
using tw::test::savedBookmarks;
using tw::test::savedLinks;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Setting an environment on a QProcess replaces the inherited one, so the system's variables are
// copied first and the job is added to them.
QProcessEnvironment childEnvironment(const QString& work, const QString& file,
                                     const QString& program) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TW_BOOKMARKS_CHILD", work);
    e.insert("TW_CHILD_FILE", file);
    e.insert("TW_CHILD_PROGRAM", program);
    return e;
}

// Which of the two saved lists the file holds: 0, 1, or -1 when it is neither, whole.
int whichBookmarks(const QByteArray& bytes) {
    // The reader adds behind what the list holds, so a blank record is put at index 0, where lists
    // in memory have theirs.
    QList<BookmarkRecord> records{BookmarkRecord{}};
    if (!Qdf3Format::read(bytes, records)) return -1;
    for (int w = 0; w < 2; ++w) {
        QList<BookmarkRecord> expected = savedBookmarks(w);
        for (BookmarkRecord& r : expected) r.kind = Bookmark;
        if (records == expected) return w;
    }
    return -1;
}

int whichLinks(const QByteArray& bytes) {
    const QList<LinkRecord> links = Qdf4Format::read(bytes);
    for (int w = 0; w < 2; ++w) {
        QList<LinkRecord> expected = savedLinks(w);
        expected.insert(1, LinkRecord{});  // the written index 0
        if (links == expected) return w;
    }
    return -1;
}

}  // namespace

// A process killed at any moment while it saves leaves the old or the new file, whole.
TEST(Reliability, KilledWhileSavingLeavesAWholeFile) {
    tw::test::TestEnvironment env;
    const struct {
        const char* work;
        const char* file;
        int (*which)(const QByteArray&);
    } cases[] = {{"save-bookmarks", "kill.qdf3", whichBookmarks},
                 {"save-links", "kill.qdf4", whichLinks}};
    for (const auto& c : cases) {
        const QString file = env.root() + "/home/" + c.file;
        QSet<int> seen;
        for (int round = 0; round < 25; ++round) {
            QProcess child;
            child.setProcessEnvironment(childEnvironment(c.work, file, env.programFolder()));
            child.start(QCoreApplication::applicationFilePath(), {});
            ASSERT_TRUE(child.waitForStarted());
            // The first save must be complete before the kill, or round 0 could find no file at
            // all and report -1.
            ASSERT_TRUE(child.waitForReadyRead(30000));  // "ready": one save done, the next ones start
            // bounded(60) gives 0 to 59, so the kill comes 5 to 64 ms after the child reports.
            QThread::msleep(5 + QRandomGenerator::global()->bounded(60));
            child.kill();
            // The file is read after the child is gone, so no write of its can still be under way.
            child.waitForFinished();
            const int which = c.which(readAll(file));
            ASSERT_NE(which, -1) << c.work << " round " << round;
            seen.insert(which);
        }
        EXPECT_FALSE(seen.isEmpty()) << c.work;
    }
}

// Two processes adding at the same time lose nothing.
TEST(Reliability, TwoProcessesAddingKeepEveryEntry) {
    tw::test::TestEnvironment env;
    const QString bookmarks = env.root() + "/home/shared.qdf3";
    const QString links = env.root() + "/home/shared.qdf4";
    {
        // Both files get a header without records; the closing brace destroys the QFile objects,
        // which writes out their buffers before a child opens the files.
        QFile f(bookmarks);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "Halvorn Tidewake Browser <User Bookmarks for "
            "A>\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n");
        QFile g(links);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(
            "Halvorn Tidewake Browser <User Links for A>\r\nformat=qdf4\r\nparam=\r\ntag=\r\n\r\n");
    }
    const struct {
        const char* work;
        QString file;
    } cases[] = {{"add-bookmarks", bookmarks}, {"add-links", links}};
    for (const auto& c : cases) {
        // Both children are started before either is waited for, so their 200 additions each can
        // overlap; the tags p and q are the one difference between them.
        QProcess children[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment e = childEnvironment(c.work, c.file, env.programFolder());
            e.insert("TW_CHILD_COUNT", "200");
            e.insert("TW_CHILD_TAG", i == 0 ? "p" : "q");
            children[i].setProcessEnvironment(e);
            children[i].start(QCoreApplication::applicationFilePath(), {});
        }
        for (QProcess& child : children) {
            ASSERT_TRUE(child.waitForFinished(300000));
            EXPECT_EQ(child.exitCode(), 0) << c.work;
        }
        QSet<QString> urls;
        int total = 0;
        if (c.file == bookmarks) {
            QList<BookmarkRecord> records;
            ASSERT_TRUE(Qdf3Format::read(readAll(c.file), records));
            for (const BookmarkRecord& r : records) urls.insert(r.url), ++total;
        } else {
            const QList<LinkRecord> read = Qdf4Format::read(readAll(c.file));
            for (const LinkRecord& l : read) {
                if (!l.name.isEmpty()) urls.insert(l.address), ++total;
            }
        }
        // The total finds lost entries and the set finds repeated ones: one address lost and
        // another written twice would give 400 entries but 399 addresses.
        EXPECT_EQ(total, 400) << c.work;
        EXPECT_EQ(urls.size(), 400) << c.work;
    }
}
