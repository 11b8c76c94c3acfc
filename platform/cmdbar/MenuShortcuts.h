#pragma once
// The shortcut written after the tab of a caption in the program's own menu tables is the key
// combination that fires the item, wherever the keyboard focus is in the window. Items filled
// from data (bookmarks, recent pages, the pages of the history groups) never make one, even
// when a title carries a tab and a key's name.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QEvent;
class QShortcut;
class QWidget;

namespace tw::platform {

class cMenu;

// An item of a menu table, by its key, and the keys that fire it.
struct MenuShortcut {
    QString itemKey;
    QKeySequence keys;
};

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    MenuShortcuts(cMenu* menu, QWidget* window, QList<MenuShortcut> table);

    // One shortcut per entry of the table; call again after the items change.
    void rebuild();
    // "Alt+Left Arrow" -> Alt+Left; empty for a caption without a shortcut.
    static QKeySequence sequenceOf(const QString& caption);

protected:
    // A text box of the window claims keys such as Ctrl+E for its own editing: a menu's keys
    // win there, all but the clipboard's, select all and undo.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The item's menu gets its opening rules first, so a disabled item stays silent.
    void fire(int index);

    cMenu* menu_;
    QWidget* window_;
    QList<MenuShortcut> table_;
    QList<QShortcut*> shortcuts_;
};

}  // namespace tw::platform
