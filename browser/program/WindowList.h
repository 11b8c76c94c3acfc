#pragma once
// The open browser windows of the process, by handle, in order of creation. Element 0 is
// always 0 and holds no window.
#include <QList>

namespace tw::browser {

class WindowList {
public:
    WindowList() : handles_{0} {}

    // Starts the list with the first window.
    void registerFirstWindow(quintptr handle) { handles_ = {0, handle}; }
    void append(quintptr handle) { handles_.append(handle); }
    // Drops every element equal to `handle` and closes the gaps, keeping the order.
    void unregisterWindow(quintptr handle);

    const QList<quintptr>& handles() const { return handles_; }
    int size() const { return int(handles_.size()); }
    quintptr at(int index) const { return handles_.value(index); }

private:
    QList<quintptr> handles_;
};

}  // namespace tw::browser
