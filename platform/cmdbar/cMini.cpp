/*
 * Lines up keyed tool buttons by hand along the top of a panel and reports clicks and hovers by
 * key. addButton files each button under its key, then relayout walks the keys in insertion order,
 * places the buttons and measures the bar height that clientRect starts from.
 */
#include "platform/cmdbar/cMini.h"

#include <QEvent>
#include <QToolButton>

namespace tw::platform {

cMini::cMini(QWidget* parent) : QWidget(parent) {}

void cMini::addButton(const QString& key, const QString& caption, const QString& tooltip,
                      int left) {
    auto* b = new QToolButton(this);
    b->setObjectName(key);
    b->setText(caption);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->installEventFilter(this);
    connect(b, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    buttons_.insert(key, b);
    lefts_.insert(key, left);
    order_.append(key);
    b->show();
    relayout();
}

void cMini::relayout() {
    int x = 0;
    barHeight_ = 22;
    for (const QString& key : std::as_const(order_)) {
        QToolButton* b = buttons_.value(key);
        const QSize hint = b->sizeHint();
        barHeight_ = std::max(barHeight_, hint.height());
        // A stored left of 0 or more moves the running x, and later buttons follow from there:
        // left 50 and width 30 put the next button without a left at 80.
        const int left = lefts_.value(key, -1);
        if (left >= 0) x = left;
        b->setGeometry(x, 0, hint.width(), hint.height());
        x += hint.width();
    }
}

void cMini::resizeEvent(QResizeEvent*) { relayout(); }

bool cMini::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
            if (it.value() == watched) emit ButtonHover(it.key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tw::platform
