// Several processes sharing one settings database: concurrent writers lose nothing, and a
// writer killed at any moment leaves a sound database holding every value it committed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "library/object/RegistryAccess.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

namespace tw::library {
namespace {

// The child roles below are disabled tests: the parent runs this same binary with a filter
// naming one of them, and the database path in the inherited environment.
constexpr int kWritesPerChild = 300;

QProcess* startChild(const char* role, const QString& tag) {
    auto* child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TW_REGISTRY_CHILD_TAG", tag);
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                 {"--gtest_also_run_disabled_tests",
                  QStringLiteral("--gtest_filter=RegistryChild.%1").arg(role)});
    return child;
}

QString childTag() { return qEnvironmentVariable("TW_REGISTRY_CHILD_TAG"); }

// Each writer announces itself with a file and starts once all of them have, so that
// their writes overlap rather than follow each other.
void waitForPeers() {
    const QString folder = qEnvironmentVariable("TW_REGISTRY_CHILD_BARRIER");
    QFile mine(folder + "/" + childTag());
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    const QStringList peers = qEnvironmentVariable("TW_REGISTRY_CHILD_PEERS").split(',');
    for (int wait = 0; wait < 60000; ++wait) {
        if (std::all_of(peers.cbegin(), peers.cend(),
                        [&](const QString& peer) { return QFile::exists(folder + "/" + peer); })) {
            return;
        }
        QThread::msleep(1);
    }
    FAIL() << "the other writers did not start";
}

TEST(RegistryChild, DISABLED_ConcurrentWriter) {
    ASSERT_FALSE(childTag().isEmpty());
    RegistryAccess access;
    ASSERT_NO_FATAL_FAILURE(waitForPeers());
    for (int i = 0; i < kWritesPerChild; ++i) {
        // Both writers create the same few keys, racing for each one.
        const QString key = QStringLiteral("\\Concurrent\\Key%1").arg(i % 7);
        ASSERT_TRUE(access.regWrite(key, childTag() + QString::number(i), i, 4)) << i;
    }
}

TEST(RegistryChild, DISABLED_KilledWriter) {
    ASSERT_FALSE(childTag().isEmpty());
    RegistryAccess access;
    for (int i = 0; i < 1000000; ++i) {
        const QString key = QStringLiteral("\\Killed\\%1\\Key%2").arg(childTag()).arg(i % 13);
        if (access.regWrite(key, QStringLiteral("v%1").arg(i), QStringLiteral("text %1").arg(i))) {
            // Reported only once the write returned: the parent expects to find it.
            std::printf("committed %d\n", i);
            std::fflush(stdout);
        }
    }
}

QString integrityCheck(const QString& file) {
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

TEST(RegistryProcesses, ConcurrentWritersLoseNothing) {
    test::TestEnvironment env;
    env.setEnv("TW_REGISTRY_CHILD_BARRIER", env.root());
    env.setEnv("TW_REGISTRY_CHILD_PEERS", "a,b");
    std::unique_ptr<QProcess> a(startChild("DISABLED_ConcurrentWriter", "a"));
    std::unique_ptr<QProcess> b(startChild("DISABLED_ConcurrentWriter", "b"));
    for (QProcess* child : {a.get(), b.get()}) {
        ASSERT_TRUE(child->waitForFinished(300000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    RegistryAccess access;
    for (const QString tag : {"a", "b"}) {
        for (int i = 0; i < kWritesPerChild; ++i) {
            const QString key = QStringLiteral("\\Concurrent\\Key%1").arg(i % 7);
            EXPECT_EQ(access.regRead(key, tag + QString::number(i)), QVariant(i))
                << tag.toStdString();
        }
    }
    QStringList keys;
    ASSERT_TRUE(access.regEnum("\\Concurrent", keys));
    EXPECT_EQ(keys.size(), 7);
}

TEST(RegistryProcesses, AKilledWriterLeavesEveryCommittedValue) {
    test::TestEnvironment env;
    const quint32 seed = QRandomGenerator::system()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QList<QPair<QString, int>> committed;
    for (int run = 0; run < 6; ++run) {
        const QString tag = QStringLiteral("run%1").arg(run);
        std::unique_ptr<QProcess> child(startChild("DISABLED_KilledWriter", tag));
        // Kill it after a random number of reported writes, so that the kill lands at a
        // random point of a later one.
        const int killAfter = random.bounded(1, 120);
        QByteArray output;
        while (output.count("committed ") < killAfter && child->waitForReadyRead(60000)) {
            output += child->readAllStandardOutput();
        }
        ASSERT_GE(output.count("committed "), killAfter)
            << child->readAllStandardError().toStdString();
        child->kill();
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit);
        output += child->readAllStandardOutput();
        // Every complete line names a write that had returned; a cut last line is dropped.
        output.truncate(output.lastIndexOf('\n') + 1);
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("committed ")) committed.append({tag, line.mid(10).toInt()});
        }
    }

    EXPECT_EQ(integrityCheck(env.registryPath()), "ok");
    RegistryAccess access;
    for (const auto& [tag, i] : committed) {
        const QString key = QStringLiteral("\\Killed\\%1\\Key%2").arg(tag).arg(i % 13);
        EXPECT_EQ(access.regRead(key, QStringLiteral("v%1").arg(i)),
                  QVariant(QStringLiteral("text %1").arg(i)))
            << tag.toStdString() << " " << i;
    }
    // The database still takes writes.
    EXPECT_TRUE(access.regWrite("\\Killed", "after", "1"));
}

}  // namespace
}  // namespace tw::library
