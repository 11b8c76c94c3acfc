#pragma once
// The application object for window tests that run under GoogleTest's own main: made once,
// on first use, and kept for the life of the test binary.
#include <QApplication>

namespace tw::test {

inline void ensureApplication(const char* name) {
    if (QApplication::instance()) return;
    static int argc = 1;
    static QByteArray program(name);
    static char* argv[] = {program.data(), nullptr};
    new QApplication(argc, argv);
}

}  // namespace tw::test
