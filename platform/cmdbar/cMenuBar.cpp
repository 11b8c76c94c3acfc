#include "platform/cmdbar/cMenuBar.h"

#include <QMenu>

#include "platform/cmdbar/cMenu.h"

namespace tw::platform {

cMenuBar::cMenuBar(QWidget* parent) : QMenuBar(parent) { setNativeMenuBar(false); }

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
            emit menu_->InitPopupMenu(i);
            menu_->fillMenu(sub, i);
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
