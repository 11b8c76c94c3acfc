/*
 * Turns mouse events on the bar into a drag. Init makes this object the bar's event filter, and
 * eventFilter then follows one drag from press to release. A press emits BeforeSplit and, unless a
 * slot sets cancel, raises the bar and grabs the mouse. Moves count only while dragging_ is set,
 * and the release places the bar before it emits SplitComplete.
 */
#include "browser/window/cSplitter.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QWidget>

namespace tw::browser {

cSplitter::cSplitter(QObject* parent) : QObject(parent) {}

// `bar` must not be null. The pointers are stored first because setOrientation sets the cursor
// only once bar_ is known.
void cSplitter::Init(QWidget* bar, QWidget* window) {
    bar_ = bar;
    window_ = window;
    if (auto* frame = qobject_cast<QFrame*>(bar_)) frame->setFrameShape(QFrame::NoFrame);
    bar_->lower();
    setOrientation(orientation_);
    bar_->setAutoFillBackground(true);
    bar_->installEventFilter(this);
    bar_->show();
}

void cSplitter::setOrientation(int orientation) {
    orientation_ = orientation;
    if (bar_) bar_->setCursor(orientation_ == Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// `inside` tells whether the raw position was in range; the result is clamped either way. With a
// border of 50 and an extent of 400, 380 gives 350 and inside false. The inner max keeps the upper
// bound from falling below the lower one in a small window, which std::clamp forbids.
int cSplitter::clampPosition(int position, bool& inside) const {
    const int extent = orientation_ == Vertical ? window_->width() : window_->height();
    inside = position >= borderSize_ && position <= extent - borderSize_;
    return std::clamp(position, borderSize_, std::max(borderSize_, extent - borderSize_));
}

bool cSplitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != bar_ || !window_) return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool vertical = orientation_ == Vertical;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            bool cancel = false;
            emit BeforeSplit(cancel);
            // A cancelled press is swallowed with dragging_ still false, so the moves and the
            // release that follow are not handled here.
            if (cancel) return true;
            dragging_ = true;
            offset_ = vertical ? int(mouse->position().x()) : int(mouse->position().y());
            if (vertical) {
                bar_->setFixedWidth(4);
            } else {
                bar_->setFixedHeight(4);
            }
            QPalette p = bar_->palette();
            p.setColor(QPalette::Window, bar_->palette().color(QPalette::Dark));
            bar_->setPalette(p);
            bar_->raise();
            bar_->grabMouse();
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_) return false;
            // Taken from the global position because the bar itself moves during the drag, which
            // would shift coordinates relative to it.
            const QPoint at = window_->mapFromGlobal(mouse->globalPosition().toPoint());
            bool inside = false;
            const int position = clampPosition(vertical ? at.x() : at.y(), inside);
            if (inside) {
                if (vertical) {
                    bar_->move(position, bar_->y());
                } else {
                    bar_->move(bar_->x(), position);
                }
                bar_->setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
            } else {
                // Out of range the bar stays at its last place and only the cursor changes.
                bar_->setCursor(Qt::ForbiddenCursor);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!dragging_) return false;
            dragging_ = false;
            bar_->releaseMouse();
            // An empty palette drops the dark drag colour and lets the bar inherit its colours
            // again.
            bar_->setPalette(QPalette());
            const QPoint at = window_->mapFromGlobal(mouse->globalPosition().toPoint());
            bool inside = false;
            const int position = clampPosition(vertical ? at.x() : at.y(), inside) - offset_;
            if (vertical) {
                bar_->move(position, bar_->y());
            } else {
                bar_->move(bar_->x(), position);
            }
            bar_->lower();
            // Puts the split cursor back, since a drag that ended out of range left the forbidden
            // one.
            setOrientation(orientation_);
            emit SplitComplete();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tw::browser
