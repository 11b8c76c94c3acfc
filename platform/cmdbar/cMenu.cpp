#include "platform/cmdbar/cMenu.h"

#include <QAction>
#include <QMenu>

namespace tw::platform {

const QString cMenu::separatorMarker = QStringLiteral("-sep-");

cMenu::cMenu(QObject* parent) : QObject(parent) { items_.append(Item{}); }

bool cMenu::isValid(int index) const {
    return index > 0 && index < items_.size() && !items_[index].removed;
}

int cMenu::addItem(const QString& caption, const QString& helpText, qint32 itemData,
                   int parentIndex, int iconIndex, bool checked, bool enabled, const QString& key) {
    Item item;
    item.caption = caption;
    item.helpText = helpText;
    item.itemData = itemData;
    item.parent = (parentIndex == 0 || isValid(parentIndex)) ? parentIndex : 0;
    item.icon = iconIndex;
    item.checked = checked;
    item.enabled = enabled;
    item.key = key;
    items_.append(item);
    const int index = int(items_.size()) - 1;
    items_[item.parent].kids.append(index);
    return index;
}

QString cMenu::key(int i) const { return isValid(i) ? items_[i].key : QString(); }
void cMenu::setKey(int i, const QString& k) {
    if (isValid(i)) items_[i].key = k;
}
QString cMenu::caption(int i) const { return isValid(i) ? items_[i].caption : QString(); }
void cMenu::setCaption(int i, const QString& c) {
    if (isValid(i)) items_[i].caption = c;
}
QString cMenu::helpText(int i) const { return isValid(i) ? items_[i].helpText : QString(); }
void cMenu::setHelpText(int i, const QString& t) {
    if (isValid(i)) items_[i].helpText = t;
}
bool cMenu::checked(int i) const { return isValid(i) && items_[i].checked; }
void cMenu::setChecked(int i, bool on) {
    if (isValid(i)) items_[i].checked = on;
}
bool cMenu::enabled(int i) const { return isValid(i) && items_[i].enabled; }
void cMenu::setEnabled(int i, bool on) {
    if (isValid(i)) items_[i].enabled = on;
}
qint32 cMenu::itemData(int i) const { return isValid(i) ? items_[i].itemData : 0; }
int cMenu::parentOf(int i) const { return isValid(i) ? items_[i].parent : 0; }

QVector<int> cMenu::children(int index) const {
    if (index != 0 && !isValid(index)) return {};
    QVector<int>& kids = items_[index].kids;
    kids.removeIf([this](int i) { return items_[i].removed; });
    return kids;
}

int cMenu::childCount(int index) const { return int(children(index).size()); }

int cMenu::indexOfKey(const QString& k) const {
    for (int i = 1; i < items_.size(); ++i) {
        if (!items_[i].removed && items_[i].key == k) return i;
    }
    return 0;
}

int cMenu::indexOfCaption(const QString& c) const {
    for (int i = 1; i < items_.size(); ++i) {
        if (!items_[i].removed && items_[i].caption == c) return i;
    }
    return 0;
}

bool cMenu::removeByKey(const QString& k) {
    const int index = indexOfKey(k);
    if (index == 0) return false;
    removeItem(index);
    return true;
}

void cMenu::removeItem(int index) {
    if (!isValid(index)) return;
    QVector<int> pending{index};
    while (!pending.isEmpty()) {
        const int i = pending.takeLast();
        Item& item = items_[i];
        if (item.removed) continue;
        item.removed = true;
        pending += item.kids;
        // Indexes stay for good; what a removed item held does not (menus rebuilt often).
        item.caption.clear();
        item.helpText.clear();
        item.key.clear();
        item.kids = QVector<int>();
    }
}

void cMenu::fireClick(int index) {
    if (isValid(index)) emit Click(index);
}

void cMenu::fillMenu(QMenu* menu, int index) {
    // The submenus of the last filling go with their actions.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    menu->clear();
    for (int i : children(index)) {
        const Item& item = items_[i];
        if (item.caption.startsWith(separatorMarker)) {
            const QString title = item.caption.mid(separatorMarker.size());
            if (title.isEmpty()) {
                menu->addSeparator();
            } else {
                menu->addSection(title);
            }
            continue;
        }
        if (childCount(i) > 0) {
            QMenu* sub = menu->addMenu(item.caption);
            sub->setEnabled(item.enabled);
            connect(sub, &QMenu::aboutToShow, this, [this, sub, i] {
                emit InitPopupMenu(i);
                fillMenu(sub, i);
            });
            // Filled when it opens, so a large tree costs nothing until it is looked at; Qt
            // only opens a submenu that has an entry.
            sub->addAction(QString())->setEnabled(false);
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        action->setStatusTip(item.helpText);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, i] {
            if (!choosing_) emit Click(i);
        });
        connect(action, &QAction::hovered, this, [this, i] { emit ItemHighlight(i); });
    }
}

int cMenu::popup(int index, int x, int y) {
    QMenu menu;
    emit InitPopupMenu(index);
    fillMenu(&menu, index);
    // Report the choice instead of firing Click: the caller decides.
    choosing_ = true;
    QAction* picked = menu.exec(QPoint(x, y));
    choosing_ = false;
    if (!picked) {
        emit MenuCancel();
        return 0;
    }
    const int chosen = picked->data().toInt();
    return isValid(chosen) ? chosen : 0;
}

}  // namespace tw::platform
