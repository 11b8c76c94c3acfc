// Locks and claims on files of the program folder, as another copy or a planted file meets them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "platform/files/FileLock.h"
#include "platform/files/TempFileClaims.h"
#include "tests/support/TestEnvironment.h"

using tw::platform::FileLock;
using tw::platform::TempFileClaims;

namespace {
// A failed ASSERT leaves only this helper; the calling test carries on. An existing file is cut
// down to the single byte.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}
}  // namespace

TEST(FileLock, AHolderThatNeverLetsGoEndsTheWaitAsAFailure) {
    tw::test::TestEnvironment env;
    const QString data = env.programFolder() + "b.qdf3";
    const FileLock first(data);
    ASSERT_TRUE(first.held());
    // The first lock is still in scope, so this one can only wait. Its limit of 200 lets the test
    // see TimedOut rather than hang.
    const FileLock second(data, FileLock::Exclusive, 200);
    EXPECT_EQ(second.status(), FileLock::TimedOut);
    EXPECT_TRUE(second.failed());
    // Readers share.
    const FileLock reader(data + "2", FileLock::Shared, 200);
    // The added "2" makes this another data file, b.qdf32, so the exclusive lock above plays no
    // part. Both shared locks must be held at the same time.
    const FileLock reader2(data + "2", FileLock::Shared, 200);
    EXPECT_TRUE(reader.held());
    EXPECT_TRUE(reader2.held());
}

TEST(FileLock, APlantedLinkOrOddFileIsNeverFollowed) {
    tw::test::TestEnvironment env;
    const QString victim = env.root() + "/victim";
    touch(victim);
    const QString data = env.programFolder() + "b.qdf3";
    // The link stands where the lock file belongs, not at the data file. Its target exists, so an
    // open that followed it would succeed; Refused shows that it was not followed.
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(FileLock::lockPathFor(data)).constData()), 0);
    const FileLock viaLink(data, FileLock::Exclusive, 100);
    EXPECT_EQ(viaLink.status(), FileLock::Refused);

    const QString other = env.programFolder() + "c.qdf3";
    // Opening a FIFO can block until its other end is opened, so the lock must turn it down rather
    // than wait on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FileLock::lockPathFor(other)).constData(), 0600), 0);
    const FileLock viaFifo(other, FileLock::Exclusive, 100);
    EXPECT_EQ(viaFifo.status(), FileLock::Refused);
}

TEST(TempFileClaims, AClosingWindowLeavesWhatARunningCopyUses) {
    tw::test::TestEnvironment env;
    const QString used = env.programFolder() + "twt_hst1.htm";
    const QString left = env.programFolder() + "twt_hst2.htm";
    const QString outside = env.root() + "/outside";
    const QString link = env.programFolder() + "twt_link.htm";
    touch(used);
    touch(left);
    touch(outside);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()), 0);

    ASSERT_TRUE(TempFileClaims::claim(used));
    // Another copy's claim holds too: a child process claims and waits.
    const pid_t child = ::fork();
    // The child leaves through _exit, so it never runs the destructor of its copy of env or the
    // rest of the test. Its 3 second sleep outlasts the parent's 0.3 second pause, keeping the
    // claim alive during the checks below.
    if (child == 0) {
        TempFileClaims::claim(left);
        ::sleep(3);
        ::_exit(0);
    }
    ::usleep(300 * 1000);
    // One file is claimed by this process and the other by the child; both must survive the
    // attempt.
    EXPECT_FALSE(TempFileClaims::removeUnlessInUse(used));
    EXPECT_FALSE(TempFileClaims::removeUnlessInUse(left));
    // Nobody claimed the link, so it goes, but only the link itself: the file it points to must
    // still exist below.
    EXPECT_TRUE(TempFileClaims::removeUnlessInUse(link));
    EXPECT_TRUE(QFile::exists(used));
    EXPECT_TRUE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(outside));

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child was killed without releasing its claim, and waitpid has confirmed its end. A claim
    // therefore must not outlive its process.
    EXPECT_TRUE(TempFileClaims::removeUnlessInUse(left));
    TempFileClaims::release(used);
    EXPECT_TRUE(TempFileClaims::removeUnlessInUse(used));
}
