/*
 * Keeps one process-wide list that pairs each added widget with its handle. The pointers are
 * guarded, so a widget destroyed without being removed reads as null, is skipped by the lookups
 * and is swept out by the next remove(). Closing walks the handles in Module1's window list and
 * looks each one up here, so closeOthers() reaches a window only when both lists know it.
 */
#include "browser/program/OpenWindows.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "browser/program/Module1.h"

namespace tw::browser {

namespace {

struct Entry {
    QPointer<QWidget> window;
    quintptr handle = 0;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

}  // namespace

void OpenWindows::add(QWidget* window, quintptr handle) { entries().append({window, handle}); }

void OpenWindows::remove(const QWidget* window) {
    entries().removeIf([window](const Entry& e) { return !e.window || e.window == window; });
}

QList<QWidget*> OpenWindows::all() {
    QList<QWidget*> out;
    for (const Entry& e : std::as_const(entries())) {
        if (e.window) out.append(e.window);
    }
    return out;
}

int OpenWindows::countOthers() { return std::max<int>(0, int(all().size()) - 1); }

QWidget* OpenWindows::fromHandle(quintptr handle) {
    for (const Entry& e : std::as_const(entries())) {
        if (e.window && e.handle == handle) return e.window;
    }
    return nullptr;
}

void OpenWindows::closeOthers(const QWidget* keep) {
    Module1& m = module1();
    m.exiting = true;
    // Working on a copy keeps the loop valid even if closing a window changes the list.
    const QList<quintptr> handles = m.windowList.handles();
    for (quintptr h : handles) {
        if (h == 0) continue;
        QWidget* other = fromHandle(h);
        if (other && other != keep) other->close();
    }
}

void OpenWindows::closeAll(QWidget* last) {
    closeOthers(last);
    if (last) last->close();
}

}  // namespace tw::browser
