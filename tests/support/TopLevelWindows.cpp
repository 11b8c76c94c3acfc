/*
 * Gives widget tests one shared QApplication and finds their open windows by object name.
 */
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QWidget>

namespace tw::test {

void ensureApplication(const char* name) {
    if (QApplication::instance()) return;
    // QApplication keeps referring to argc and argv, so they must outlive this call.
    static int argc = 1;
    static QByteArray program(name);
    static char* argv[] = {program.data(), nullptr};
    new QApplication(argc, argv);
}

QWidget* shownWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace tw::test
