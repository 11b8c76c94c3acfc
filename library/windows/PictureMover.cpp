/*
 * Watches a window's mouse events: a left press records the point where it was grabbed, and each
 * move with that button down asks WindowDrag for the new corner, so the grabbed point follows the
 * mouse within the screen's limits.
 */
#include "library/windows/PictureMover.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "library/windows/WindowDrag.h"
#include "platform/screen/Twips.h"

namespace tw::library {

namespace {
// What stays visible of a window pushed to the right or bottom edge.
constexpr int kEdgeMarginTwips = 300;
}  // namespace

PictureMover::PictureMover(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool PictureMover::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Kept in window coordinates, like the mouse position of later moves, so it stays valid
        // while the window itself moves.
        if (press->button() == Qt::LeftButton) grab_ = press->position().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() & Qt::LeftButton) {
            const QScreen* screen = window_->screen();
            // Without a screen the window's own size stands in for the screen's.
            const QSize area = screen ? screen->geometry().size() : window_->size();
            window_->move(
                WindowDrag::moved(window_->pos(), grab_, move->position().toPoint(), area,
                                  tw::platform::Twips::toPixels(window_, kEdgeMarginTwips)));
        }
    }
    // The filter only watches; the window still handles the event itself.
    return false;
}

}  // namespace tw::library
