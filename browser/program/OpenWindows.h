#pragma once
// The browser windows of this process, in the order they were made, as what lies below the
// window sees them: widgets with the handle the window list knows them by.
#include <QList>
#include <QtGlobal>

class QWidget;

namespace tw::browser {

class OpenWindows {
public:
    static void add(QWidget* window, quintptr handle);
    static void remove(const QWidget* window);
    static QList<QWidget*> all();
    static int countOthers();
    static QWidget* fromHandle(quintptr handle);
    // The program is exiting: every window but `keep` closes, in the window list's order.
    static void closeOthers(const QWidget* keep);
    // The same, then `last` closes too.
    static void closeAll(QWidget* last);
};

}  // namespace tw::browser
