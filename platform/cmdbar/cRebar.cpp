/*
 * Stacks keyed widgets vertically and fits its own height to the bands that show. keys_ and bands_
 * are parallel lists, so an index found in one is used in the other. Adding, hiding or removing
 * bands does not call relayout, so the caller has to; the resize it makes then comes out as
 * HeightChanged.
 */
#include "platform/cmdbar/cRebar.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tw::platform {

cRebar::cRebar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(1);
}

int cRebar::addBand(QWidget* child, const QString& key) {
    child->setParent(this);
    layout_->addWidget(child);
    child->show();
    keys_.append(key);
    bands_.append(child);
    return int(keys_.size()) - 1;
}

QWidget* cRebar::bandChild(const QString& key) const {
    const int i = indexOfKey(key);
    return i >= 0 ? bands_[i] : nullptr;
}

bool cRebar::bandVisible(const QString& key) const {
    const int i = indexOfKey(key);
    // isHidden reads the band's own state, so a band counts as visible even before the window
    // around it is shown.
    return i >= 0 && !bands_[i]->isHidden();
}

void cRebar::setBandVisible(const QString& key, bool on) {
    const int i = indexOfKey(key);
    if (i >= 0) bands_[i]->setVisible(on);
}

bool cRebar::anyBandVisible() const {
    for (QWidget* band : bands_) {
        if (!band->isHidden()) return true;
    }
    return false;
}

void cRebar::removeAll() {
    for (QWidget* band : bands_) {
        layout_->removeWidget(band);
        band->hide();
    }
    bands_.clear();
    keys_.clear();
}

void cRebar::relayout() {
    // Drops cached sizes so that the hint below counts bands that were just shown or hidden.
    layout_->invalidate();
    layout_->activate();
    const int wanted = anyBandVisible() ? layout_->sizeHint().height() : 0;
    if (wanted != height()) resize(width(), wanted);
}

void cRebar::setBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void cRebar::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), background_);
}

void cRebar::resizeEvent(QResizeEvent*) {
    // Changes of width alone are not reported. lastHeight_ starts at -1, so the first resize event
    // always is.
    if (height() != lastHeight_) {
        lastHeight_ = height();
        emit HeightChanged();
    }
}

}  // namespace tw::platform
