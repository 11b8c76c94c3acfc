// The menu tests draw Qt menus: they need the application object. With TW_BOOKMARKS_CHILD
// set the binary is the second process of the editor tests instead.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/browser/bookmarks/ChildWork.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("TW_BOOKMARKS_CHILD")) {
        QCoreApplication app(argc, argv);
        return tw::test::runChildWork();
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
