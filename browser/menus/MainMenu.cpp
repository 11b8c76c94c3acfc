/*
 * Fills the one menu tree, hvn_, from row tables and keeps its checks, enabled states and recent
 * pages up to date. build comes first: it stores the indexes of submenus used later, such as the
 * one rebuildRecentPages adds to. Opening rules are matched to items by caption, while other
 * lookups go by key. For menus the bar has no room for, a temporary copy of the tree is shown, and
 * a choice in it is sent back to the original item.
 */
#include "browser/menus/MainMenu.h"

#include "browser/menus/PopupRules.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"

namespace tw::browser {

using tw::platform::cMenu;

MainMenu::MainMenu(cMenu* hvn, QObject* parent) : QObject(parent), hvn_(hvn) {}

// row.parent is a position within `rows`, not a menu index; `indexes` translates it, and a
// negative one means topParent. A parent must stand before its children, since a position not
// added yet translates to 0, the top level. Returns the index of the first row added, or 0 for no
// rows.
int MainMenu::addRows(const QList<MenuRow>& rows, int topParent) {
    QList<int> indexes;
    indexes.reserve(rows.size());
    for (const MenuRow& row : rows) {
        const int parent = row.parent < 0 ? topParent : indexes.value(row.parent);
        indexes.append(hvn_->addItem(row.caption, row.helpText, 0, parent, -1, row.checked,
                                     row.enabled, row.key));
    }
    return indexes.isEmpty() ? 0 : indexes.front();
}

void MainMenu::build(const QList<InstalledComponent>& components) {
    const QList<MenuRow> rows = MenuTree::rows(cMenu::separatorMarker, components);
    addRows(rows, 0);
    shortcuts_ = shortcutTable(rows);
    goWake_ = hvn_->indexOfKey(QStringLiteral("0E"));
    bookmarks_ = hvn_->indexOfKey(QStringLiteral("22"));
    favourites_ = hvn_->indexOfKey(QStringLiteral("2C"));
    netscape_ = hvn_->indexOfKey(QStringLiteral("2A"));
}

QList<tw::platform::MenuShortcut> MainMenu::shortcutTable(const QList<MenuRow>& rows) {
    QList<tw::platform::MenuShortcut> table;
    for (const MenuRow& row : rows) {
        const QKeySequence keys = tw::platform::MenuShortcuts::sequenceOf(row.caption);
        // Rows without a key are left out, as the key is what a shortcut is stored with.
        if (!keys.isEmpty() && !row.key.isEmpty()) table.append({row.key, keys});
    }
    return table;
}

void MainMenu::addDropDownGroups(const SearchAddresses& search) {
    addRows(MenuTree::dropDownRows(cMenu::separatorMarker, search), 0);
}

// Groups other than Back and Forward share the key "TB", so they are told apart by their first
// item: for a button "X" that item's key is "TBX". Returns 0 when no group fits.
int MainMenu::dropDownGroup(const QString& buttonKey) const {
    if (buttonKey == QLatin1String("Back")) return hvn_->indexOfKey(QStringLiteral("tbBackButton"));
    if (buttonKey == QLatin1String("Forward"))
        return hvn_->indexOfKey(QStringLiteral("tbForwardButton"));
    const QString itemKey = QStringLiteral("TB") + buttonKey;
    for (int group : hvn_->children(0)) {
        if (hvn_->key(group) != QLatin1String("TB")) continue;
        const QVector<int> items = hvn_->children(group);
        if (!items.isEmpty() && hvn_->key(items.front()) == itemKey) return group;
    }
    return 0;
}

void MainMenu::rebuildRecentPages(const RecentPages& pages,
                                  const std::function<QString(const QString&)>& fit) {
    // The recent pages all share this key, so removal is repeated until none is left.
    while (hvn_->removeByKey(QStringLiteral("3C"))) {
    }
    QList<MenuTree::RecentPage> list;
    for (const RecentPages::Entry& e : pages.entries()) list.append({e.address, e.title});
    addRows(MenuTree::recentPageRows(list, pages.current() + 1, fit), goWake_);
}

void MainMenu::setFontCheck(int size) {
    // Visits all five sizes so that the old check goes; a size outside 0 to 4 leaves none checked.
    for (int n = 0; n <= 4; ++n) {
        hvn_->setChecked(hvn_->indexOfKey(QStringLiteral("0CSize") + QString::number(n)),
                         n == size);
    }
}

// Searches depth first and returns the first match, or 0; an item's submenu is searched before its
// next sibling.
int MainMenu::childByCaption(int parent, const QString& caption) const {
    // Submenus too: the View rule names items under Toolbars.
    for (int child : hvn_->children(parent)) {
        if (PopupRules::plainCaption(hvn_->caption(child), false) == caption) return child;
        if (const int nested = childByCaption(child, caption)) return nested;
    }
    return 0;
}

void MainMenu::applyPopupRules(int index, MenuState& state) {
    if (!hvn_->isValid(index)) return;
    for (const PopupRules::Change& change : PopupRules::changes(hvn_->caption(index), state)) {
        const int item = childByCaption(index, change.caption);
        if (!item) continue;
        // An unset optional leaves that state of the item as it is.
        if (change.enabled) hvn_->setEnabled(item, *change.enabled);
        if (change.checked) hvn_->setChecked(item, *change.checked);
    }
}

std::unique_ptr<cMenu> MainMenu::overflowCopy(tw::platform::cMenuBar* bar, MenuState& state,
                                              QHash<int, int>* origin) {
    // Menus the bar cannot show get their opening rules, so the copy shows their state.
    const QStringList& codes = MenuTree::barCodes();
    const int buttons = bar ? int(bar->actions().size()) : 0;
    QStringList shown;
    // The bar may have fewer buttons than there are codes, or more, so only positions both have
    // are looked at. Without a bar nothing counts as shown and the copy leaves out no menu on that
    // account.
    for (int position = std::min<int>(buttons, int(codes.size())); position >= 1; --position) {
        const QString& code = codes[position - 1];
        if (bar->buttonVisible(position - 1)) {
            shown << code;
        } else {
            applyPopupRules(hvn_->indexOfKey(code), state);
        }
    }
    auto copy = std::make_unique<cMenu>();
    QHash<int, int> toCopy;  // original -> copy
    const QVector<int> top = hvn_->children(0);
    QList<int> pending(top.begin(), top.end());
    // Parents before children: walk the tree from the top.
    for (int i = 0; i < pending.size(); ++i) {
        const int item = pending[i];
        const QString key = hvn_->key(item);
        const int parent = hvn_->parentOf(item);
        if (key.startsWith(QLatin1String("TB"))) continue;
        if (parent == 0 && (hvn_->caption(item).isEmpty() || shown.contains(key))) continue;
        const int at = copy->addItem(hvn_->caption(item), hvn_->helpText(item),
                                     hvn_->itemData(item), parent == 0 ? 0 : toCopy.value(parent),
                                     -1, hvn_->checked(item), hvn_->enabled(item), key);
        toCopy.insert(item, at);
        // Keyed by the copy's index, the opposite direction of toCopy, so that a choice in the
        // copy leads back to the original.
        if (origin) origin->insert(at, item);
        for (int child : hvn_->children(item)) pending.append(child);
    }
    return copy;
}

void MainMenu::overflowPopup(tw::platform::cMenuBar* bar, MenuState& state, int x, int y) {
    QHash<int, int> origin;
    std::unique_ptr<cMenu> copy = overflowCopy(bar, state, &origin);
    const int chosen = copy->popup(0, x, y);
    // Items that share a key (recent pages, bookmark entries) are told apart by position; a
    // rebuild while the popup was open may have given the number to another item.
    const int item = origin.value(chosen);
    // Caption and help text must both still match before the click is fired, on the original menu
    // and not on the copy.
    if (chosen > 0 && item > 0 && hvn_->caption(item) == copy->caption(chosen) &&
        hvn_->helpText(item) == copy->helpText(chosen))
        hvn_->fireClick(item);
}

}  // namespace tw::browser
