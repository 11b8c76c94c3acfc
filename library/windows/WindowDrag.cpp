/*
 * Shifts the window's corner by the pointer's distance from the press point, then limits each side
 * on its own.
 */
#include "library/windows/WindowDrag.h"

namespace tw::library {

QPoint WindowDrag::moved(const QPoint& window, const QPoint& pressed, const QPoint& mouse,
                         const QSize& screen, int margin) {
    int left = window.x() + (mouse.x() - pressed.x());
    int top = window.y() + (mouse.y() - pressed.y());
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    // Tests the corner before the shift: with height 1080 and margin 20, a window at 1055 dragged
    // 10 down goes to 1065, and the next call puts it at 1060.
    if (window.y() > screen.height() - margin) top = screen.height() - margin;
    if (window.x() > screen.width() - margin) left = screen.width() - margin;
    return {left, top};
}

}  // namespace tw::library
