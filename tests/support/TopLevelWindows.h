#pragma once
// Widget tests meet the windows they open through the application's top-level windows.
#include <QString>

class QWidget;

namespace tw::test {

// Creates the test's QApplication once, named `name`.
void ensureApplication(const char* name);
// The visible top-level window with this object name, or nullptr.
QWidget* shownWindow(const QString& objectName);

}  // namespace tw::test
