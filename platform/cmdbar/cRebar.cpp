#include "platform/cmdbar/cRebar.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tw::platform {

cRebar::cRebar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(1);
}

int cRebar::addBand(QWidget* child, const QString& key) {
    layout_->addWidget(child);
    keys_.append(key);
    bands_.append(child);
    return int(keys_.size()) - 1;
}

bool cRebar::bandVisible(const QString& key) const {
    const int i = indexOfKey(key);
    return i >= 0 && !bands_[i]->isHidden();
}

void cRebar::setBandVisible(const QString& key, bool on) {
    const int i = indexOfKey(key);
    if (i >= 0) bands_[i]->setVisible(on);
}

void cRebar::removeAll() {
    for (QWidget* band : bands_) {
        layout_->removeWidget(band);
        band->deleteLater();
    }
    bands_.clear();
    keys_.clear();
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
    if (height() != lastHeight_) {
        lastHeight_ = height();
        emit HeightChanged();
    }
}

}  // namespace tw::platform
