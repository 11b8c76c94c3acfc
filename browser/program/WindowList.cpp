/*
 * Rebuilds the list without one handle, dropping later zeros too but keeping the leading 0
 * element.
 */
#include "browser/program/WindowList.h"

namespace tw::browser {

void WindowList::unregisterWindow(quintptr handle) {
    QList<quintptr> rebuilt{0};
    for (int i = 1; i < handles_.size(); ++i) {
        if (handles_[i] != 0 && handles_[i] != handle) rebuilt.append(handles_[i]);
    }
    handles_ = rebuilt;
}

}  // namespace tw::browser
