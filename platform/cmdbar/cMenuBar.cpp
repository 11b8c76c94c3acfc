#include "platform/cmdbar/cMenuBar.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include "platform/cmdbar/cMenu.h"

namespace tw::platform {

cMenuBar::cMenuBar(QWidget* parent) : QMenuBar(parent) {
    setNativeMenuBar(false);
    // Menus that do not fit are the owner's to show: the chevron only reports where it is.
    chevron_ = findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    if (chevron_) chevron_->installEventFilter(this);
}

bool cMenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chevron_) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const QPoint at = chevron_->mapToGlobal(QPoint(0, chevron_->height()));
            emit ChevronClick(at.x(), at.y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) return true;
    }
    return QMenuBar::eventFilter(watched, event);
}

void cMenuBar::setBackground(const QPixmap& picture) {
    background_ = picture;
    // Let the picture show between and behind the titles.
    setStyleSheet(
        picture.isNull()
            ? QString()
            : QStringLiteral("QMenuBar { background: transparent; } "
                             "QMenuBar::item { background: transparent; padding: 3px 6px; } "
                             "QMenuBar::item:selected { background: rgba(255, 255, 255, 150); }"));
    update();
}

void cMenuBar::paintEvent(QPaintEvent* event) {
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawTiledPixmap(rect(), background_, mapTo(window(), QPoint(0, 0)));
    }
    QMenuBar::paintEvent(event);
}

void cMenuBar::setMenuObject(cMenu* menu) {
    menu_ = menu;
    rebuild();
}

void cMenuBar::rebuild() {
    clear();
    if (!menu_) return;
    for (int i : menu_->children(0)) {
        // Items without a caption are groups that only popups show.
        if (menu_->caption(i).isEmpty()) continue;
        QMenu* sub = addMenu(menu_->caption(i));
        sub->setEnabled(menu_->enabled(i));
        connect(sub, &QMenu::aboutToShow, this, [this, sub, i] {
            chosen_ = false;
            emit menu_->InitPopupMenu(i);
            menu_->fillMenu(sub, i);
        });
        // Also an item of a submenu: Qt tells every menu of the chain.
        connect(sub, &QMenu::triggered, this, [this] { chosen_ = true; });
        // The menu hides before its item fires: whether one was chosen is known a turn later.
        connect(sub, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!chosen_ && menu_) emit menu_->MenuCancel();
                chosen_ = false;
            });
        });
        menu_->fillMenu(sub, i);
    }
}

bool cMenuBar::buttonVisible(int position) const {
    const QList<QAction*> list = actions();
    if (position < 0 || position >= list.size()) return false;
    const QRect r = actionGeometry(list[position]);
    return r.isValid() && rect().contains(r);
}

}  // namespace tw::platform
