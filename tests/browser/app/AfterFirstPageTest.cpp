// What the start leaves for later runs once the first page is up, in order, from the event
// loop, and not much later when the first page never finishes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include "browser/program/AfterFirstPage.h"

using namespace tw::browser;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Runs the event loop until `done` or a generous limit (not a timing assertion).
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

}  // namespace

TEST(AfterFirstPage, WaitsForThePageThenRunsInOrderFromTheEventLoop) {
    app();
    AfterFirstPage after;
    QStringList ran;
    after.run([&] { ran << "compact"; });
    after.run([&] {
        ran << "remind";
        // Queued while the queue runs: the page is done, so it runs at once.
        after.run([&] { ran << "late"; });
    });
    EXPECT_TRUE(ran.isEmpty());
    after.pageDone();
    // Never inside the signal that reported the page.
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (QStringList{"compact", "remind", "late"}));
    // A second page changes nothing; later work runs at once.
    after.pageDone();
    after.run([&] { ran << "now"; });
    EXPECT_EQ(ran.last(), "now");
    EXPECT_EQ(ran.size(), 4);
}

TEST(AfterFirstPage, APageThatNeverFinishesHoldsNothingBackForGood) {
    app();
    AfterFirstPage after;
    bool ran = false;
    after.run([&] { ran = true; });
    ASSERT_TRUE(spinUntil([&] { return ran; }));
    EXPECT_TRUE(after.done());
}

TEST(AfterFirstPage, GoneBeforeThePageNothingRuns) {
    app();
    bool ran = false;
    {
        AfterFirstPage after;
        after.run([&] { ran = true; });
        after.pageDone();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}
