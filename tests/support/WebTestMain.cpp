// Test runner for tests that need the application object and the web engine.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/webview/WebSchemes.h"

int main(int argc, char** argv) {
    tw::platform::WebSchemes::registerSchemes();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
