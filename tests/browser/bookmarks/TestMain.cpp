// The test binary doubles as the child process of the reliability tests: with
// TW_BOOKMARKS_CHILD set it runs that child's work instead of the tests.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/browser/bookmarks/ChildWork.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TW_BOOKMARKS_CHILD")) return tw::test::runChildWork();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
