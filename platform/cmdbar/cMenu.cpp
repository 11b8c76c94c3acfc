#include "platform/cmdbar/cMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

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
    item.serial = ++nextSerial_;
    // A rebuilt menu takes the indexes its old items left, so the table does not grow with
    // every rebuild of a large list.
    int index = 0;
    if (free_.isEmpty()) {
        items_.append(item);
        index = int(items_.size()) - 1;
    } else {
        index = free_.takeLast();
        items_[index] = item;
    }
    items_[item.parent].kids.append(Ref{index, item.serial});
    return index;
}

bool cMenu::isLive(Ref ref) const {
    return (ref.index == 0 || isValid(ref.index)) && items_[ref.index].serial == ref.serial;
}

QVector<cMenu::Ref> cMenu::liveKids(int index) const {
    const Item& item = items_[index];
    item.kids.removeIf([this](Ref r) { return !isLive(r); });
    item.staleKids = 0;
    return item.kids;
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
    QVector<int> indexes;
    for (Ref r : liveKids(index)) indexes.append(r.index);
    return indexes;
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
    const int parent = items_[index].parent;
    QVector<int> pending{index};
    while (!pending.isEmpty()) {
        const int i = pending.takeLast();
        if (items_[i].removed) continue;
        for (Ref kid : items_[i].kids) {
            if (isLive(kid)) pending.append(kid.index);
        }
        // What a removed item held goes; its index is given to the next new item.
        items_[i] = Item{};
        items_[i].removed = true;
        free_.append(i);
    }
    // The parent's list drops its dead entries once they are the most, not at every removal.
    Item& above = items_[parent];
    if (++above.staleKids * 2 > above.kids.size()) {
        above.kids.removeIf([this](Ref r) { return !isLive(r); });
        above.staleKids = 0;
    }
}

void cMenu::fireClick(int index) {
    if (isValid(index)) emit Click(index);
}

namespace {
// A menu larger than this shows its first entries and the rest in groups of entries, so
// opening even a folder of many thousands costs no more than a screenful or two: Qt's menus
// grow slower than linearly with their number of entries.
constexpr qsizetype kMenuPage = 200;

void clearMenu(QMenu* menu) {
    // The submenus of the last filling go with their actions.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    menu->clear();
}

// Qt only opens a submenu that has an entry: a stand-in until it is filled.
void addStandIn(QMenu* menu) { menu->addAction(QString())->setEnabled(false); }
}  // namespace

void cMenu::fillMenu(QMenu* menu, int index) {
    clearMenu(menu);
    if (index != 0 && !isValid(index)) return;
    const QVector<Ref> entries = liveKids(index);
    fillEntries(menu, entries, 0, entries.size());
}

void cMenu::fillEntries(QMenu* menu, const QVector<Ref>& entries, qsizetype from, qsizetype to) {
    const qsizetype shown = std::min(to, from + kMenuPage);
    for (qsizetype k = from; k < shown; ++k) addEntry(menu, entries[k]);
    if (shown == to) return;
    qsizetype size = kMenuPage;
    while ((to - shown + size - 1) / size > kMenuPage) size *= kMenuPage;
    for (qsizetype start = shown; start < to; start += size) {
        const qsizetype end = std::min(to, start + size);
        QMenu* group = menu->addMenu(QStringLiteral("%1 \u2013 %2").arg(start + 1).arg(end));
        connect(group, &QMenu::aboutToShow, this, [this, group, entries, start, end] {
            clearMenu(group);
            fillEntries(group, entries, start, end);
        });
        addStandIn(group);
    }
}

void cMenu::addEntry(QMenu* menu, Ref ref) {
    if (!isLive(ref)) return;
    const int i = ref.index;
    const Item& item = items_[i];
    if (item.caption.startsWith(separatorMarker)) {
        const QString title = item.caption.mid(separatorMarker.size());
        if (title.isEmpty()) {
            menu->addSeparator();
        } else {
            menu->addSection(title);
        }
        return;
    }
    if (!liveKids(i).isEmpty()) {
        QMenu* sub = menu->addMenu(item.caption);
        sub->setEnabled(item.enabled);
        connect(sub, &QMenu::aboutToShow, this, [this, sub, ref] {
            if (!isLive(ref)) {
                clearMenu(sub);
                return;
            }
            emit InitPopupMenu(ref.index);
            fillMenu(sub, ref.index);
        });
        // Filled when it opens, so a large tree costs nothing until it is looked at.
        addStandIn(sub);
        return;
    }
    QAction* action = menu->addAction(item.caption);
    action->setStatusTip(item.helpText);
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    // The item as drawn: once it is removed, its index may belong to another item.
    action->setData((qulonglong(ref.serial) << 32) | quint32(i));
    connect(action, &QAction::triggered, this, [this, ref] {
        if (!choosing_ && isLive(ref)) emit Click(ref.index);
    });
    connect(action, &QAction::hovered, this, [this, ref] {
        if (isLive(ref)) emit ItemHighlight(ref.index);
    });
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
    const qulonglong drawn = picked->data().toULongLong();
    const Ref chosen{int(drawn & 0xffffffffu), quint32(drawn >> 32)};
    return chosen.index > 0 && isLive(chosen) ? chosen.index : 0;
}

}  // namespace tw::platform
