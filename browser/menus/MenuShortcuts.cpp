#include "browser/menus/MenuShortcuts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

#include "platform/cmdbar/cMenu.h"

namespace tw::browser {

using tw::platform::cMenu;

MenuShortcuts::MenuShortcuts(cMenu* menu, QWidget* window)
    : QObject(window), menu_(menu), window_(window) {
    // The text box gets the key before any shortcut does, so it is watched from above.
    qApp->installEventFilter(this);
}

namespace {

bool editingKey(const QKeyEvent* key) {
    for (QKeySequence::StandardKey k :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete}) {
        if (key->matches(k)) return true;
    }
    return false;
}

}  // namespace

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // An editable combo box (the address box) has the focus itself and hands keys to its edit.
    if (auto* combo = qobject_cast<QComboBox*>(watched); !edit && combo) edit = combo->lineEdit();
    if (!edit || edit->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (editingKey(key)) return false;
    const QKeySequence pressed(key->keyCombination());
    for (const QShortcut* shortcut : std::as_const(shortcuts_)) {
        if (shortcut->isEnabled() && shortcut->key() == pressed) {
            // Left unclaimed, the key goes to the menu's shortcut.
            event->ignore();
            return true;
        }
    }
    return false;
}

QKeySequence MenuShortcuts::sequenceOf(const QString& caption) {
    const int tab = caption.indexOf(QLatin1Char('\t'));
    if (tab < 0) return QKeySequence();
    QString text = caption.mid(tab + 1).trimmed();
    text.replace(QLatin1String(" Arrow"), QString());
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

void MenuShortcuts::rebuild() {
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    for (int i = 1; i <= menu_->count(); ++i) {
        if (!menu_->isValid(i)) continue;
        // A group without a caption is only ever shown as a popup: its items may repeat
        // another item's keys (or carry a page's title), so they get no shortcut.
        int group = i;
        while (menu_->parentOf(group) > 0) group = menu_->parentOf(group);
        if (group != i && menu_->caption(group).isEmpty()) continue;
        const QKeySequence keys = sequenceOf(menu_->caption(i));
        if (keys.isEmpty()) continue;
        auto* shortcut = new QShortcut(keys, window_);
        shortcut->setContext(Qt::WindowShortcut);
        // A removed item's number is given to the next new item: fired only while it still
        // names these keys.
        connect(shortcut, &QShortcut::activated, this, [this, i, keys] {
            if (sequenceOf(menu_->caption(i)) == keys) fire(i);
        });
        shortcuts_.append(shortcut);
    }
}

void MenuShortcuts::fire(int index) {
    if (!menu_->isValid(index)) return;
    // Every menu above the item opens, from the menu bar down, as the mouse would open them.
    QList<int> above;
    for (int parent = menu_->parentOf(index); parent > 0; parent = menu_->parentOf(parent))
        above.prepend(parent);
    for (int parent : above) emit menu_->InitPopupMenu(parent);
    if (menu_->enabled(index)) menu_->fireClick(index);
}

}  // namespace tw::browser
