#pragma once
// The about windows have no title bar: they move with their picture. Where a window goes
// when the mouse is dragged over it, kept on the screen.
#include <QPoint>
#include <QSize>

namespace tw::library {

class WindowDrag {
public:
    // `window` is the window's top-left corner, `pressed` and `mouse` the press point and
    // the mouse now, both in the window's coordinates, `screen` the screen's size, all in
    // pixels; `margin` is what stays visible at the right and bottom edges (300 twips).
    // A negative side becomes 0; a window that already lies below (right of) the screen
    // less `margin` is put at the screen less `margin`.
    static QPoint moved(const QPoint& window, const QPoint& pressed, const QPoint& mouse,
                        const QSize& screen, int margin);
};

}  // namespace tw::library
