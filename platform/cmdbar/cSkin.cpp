/*
 * Lays out child widgets and keyed buttons in one row over a tiled picture, and turns each
 * button's click into a ButtonClick signal carrying its key.
 */
#include "platform/cmdbar/cSkin.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace tw::platform {

cSkin::cSkin(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(4, 2, 4, 2);
}

void cSkin::addChild(QWidget* child, int stretch) { layout_->addWidget(child, stretch); }

void cSkin::addButton(const QString& key, const QString& caption, const QString& tooltip,
                      const QIcon& image) {
    auto* b = new QToolButton(this);
    b->setObjectName(key);
    b->setText(caption);
    b->setToolTip(tooltip);
    b->setIcon(image);
    b->setAutoRaise(true);
    b->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    connect(b, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    buttons_.insert(key, b);
    layout_->addWidget(b);
}

void cSkin::setBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void cSkin::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter painter(this);
    // The offset is this widget's place in the window, so the pattern runs on across widgets tiled
    // from the same origin: at x 30, painting starts 30 pixels into the picture.
    painter.drawTiledPixmap(rect(), background_, mapTo(window(), QPoint(0, 0)));
}

}  // namespace tw::platform
