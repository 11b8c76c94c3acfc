// Copies of the program that start at the same moment must all see each other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/instances/InstanceLock.h"
#include "tests/support/TestEnvironment.h"

using tw::platform::InstanceLock;

TEST(InstanceLock, CopiesStartingTogetherAllSeeEachOther) {
    tw::test::TestEnvironment env;
    constexpr int kCopies = 6;
    // Whether copies miss each other depends on timing, so one round could pass by luck.
    for (int round = 0; round < 15; ++round) {
        // "go" holds the children back until all are forked; "counts" brings their results to the
        // parent.
        int go[2], counts[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(counts), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kCopies; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                char start;
                ::close(go[1]);
                // Blocks until the parent writes. The child has closed its own write end, so if
                // the parent ends early the read returns 0 instead of waiting forever.
                if (::read(go[0], &start, 1) != 1) ::_exit(2);
                const InstanceLock lock(QStringLiteral("twtest"));
                // Every copy checks the others while they are still starting.
                const char seen = char(lock.countOthers());
                ::usleep(400 * 1000);
                // Counted again once the others have had time to start. The sleep after the write
                // keeps this lock held while slower copies still count.
                const char later = char(lock.countOthers());
                const char both[2] = {seen, later};
                // Two bytes are within the size a pipe writes in one piece, so pairs from
                // different children don't mix.
                if (::write(counts[1], both, 2) != 2) ::_exit(3);
                ::usleep(400 * 1000);
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(counts[1]);
        // One byte each, written together, releases every child at once.
        const std::vector<char> start(kCopies, 'g');
        ASSERT_EQ(::write(go[1], start.data(), start.size()), kCopies);
        ::close(go[1]);
        for (int i = 0; i < kCopies; ++i) {
            char both[2] = {-1, -1};
            ASSERT_EQ(::read(counts[0], both, 2), 2);
            // Six copies, so each must see five others.
            EXPECT_EQ(both[1], kCopies - 1) << "round " << round;
        }
        ::close(counts[0]);
        for (pid_t child : children) ::waitpid(child, nullptr, 0);
    }
}
