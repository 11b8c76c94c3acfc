#include "platform/cmdbar/MenuShortcuts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

#include "platform/cmdbar/cMenu.h"

namespace tw::platform {

MenuShortcuts::MenuShortcuts(cMenu* menu, QWidget* window, QList<MenuShortcut> table)
    : QObject(window), menu_(menu), window_(window), table_(std::move(table)) {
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
    for (const MenuShortcut& entry : std::as_const(table_)) {
        if (menu_->indexOfKey(entry.itemKey) <= 0) continue;
        auto* shortcut = new QShortcut(entry.keys, window_);
        shortcut->setContext(Qt::WindowShortcut);
        // Found by its key when pressed: a removed item's number is given to the next new one.
        connect(shortcut, &QShortcut::activated, this,
                [this, key = entry.itemKey] { fire(menu_->indexOfKey(key)); });
        shortcuts_.append(shortcut);
    }
}

void MenuShortcuts::fire(int index) {
    if (index <= 0 || !menu_->isValid(index)) return;
    // Every menu above the item opens, from the menu bar down, as the mouse would open them.
    QList<int> above;
    for (int parent = menu_->parentOf(index); parent > 0; parent = menu_->parentOf(parent))
        above.prepend(parent);
    for (int parent : above) emit menu_->InitPopupMenu(parent);
    if (menu_->enabled(index)) menu_->fireClick(index);
}

}  // namespace tw::platform
