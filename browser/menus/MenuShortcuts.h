#pragma once
// The shortcut written after the tab of a menu caption is the key combination that fires
// the item, wherever the keyboard focus is in the window.
#include <QKeySequence>
#include <QList>
#include <QObject>

class QEvent;
class QShortcut;
class QWidget;

namespace tw::platform {
class cMenu;
}

namespace tw::browser {

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    MenuShortcuts(tw::platform::cMenu* menu, QWidget* window);

    // One shortcut per item whose caption names one; call again after the items change.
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

    tw::platform::cMenu* menu_;
    QWidget* window_;
    QList<QShortcut*> shortcuts_;
};

}  // namespace tw::browser
