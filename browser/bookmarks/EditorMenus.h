#pragma once
// The bookmark editor's menu object (bmkMenu) and its menu bar (bmkTMenu): File, Edit and
// Item, and the caption-less right-click group that only the popup shows. Every item's key
// is its group key and its command name ("00Open", "02Cut", "38Properties", "3ACut").
#include <QObject>
#include <QString>

class QMainWindow;

namespace tw::platform {
class cMenu;
class cMenuBar;
class MenuShortcuts;
}  // namespace tw::platform

namespace tw::browser {

class EditorMenus : public QObject {
    Q_OBJECT
public:
    // What the enabling rules look at, taken from the editor each time a menu opens.
    struct State {
        bool record = false;      // a current node other than the root
        bool anyCurrent = false;  // a current node at all
        bool folder = false;      // the current record is a folder
        bool expanded = false;    // the current node is open
        bool children = false;    // the current node has children
        bool canUndo = false, canRedo = false, canPaste = false;
        bool findAgain = false;       // the newest search text is not empty
        bool listHasRecords = false;  // something to save, print or export
    };

    // Builds the items into `window`'s menu bar; the window's activation follows the menu
    // object's active state.
    explicit EditorMenus(QMainWindow& window);

    tw::platform::cMenu* menu() const { return bmkMenu_; }
    tw::platform::cMenuBar* bar() const { return bmkTMenu_; }
    // The string-table help texts 101 to 124.
    static QString helpText(int number);
    // The item with this key (0: none).
    int item(const QString& key) const;

    // The enabling rules, and the right-click menu's first caption on a folder.
    void enableItems(const State& state);
    void setChecked(const QString& key, bool on);
    // Shows the right-click menu at a screen position and runs the chosen item.
    void popup(int x, int y);

signals:
    // Before any of the menus opens (and before a shortcut fires): time to call enableItems.
    void opening();
    // A chosen item's command name: its key without the group key. The right-click menu's
    // first item is "Popup Activate" (on a folder it opens or closes it).
    void command(const QString& name);
    // The status-bar text while an item is highlighted (empty on a separator).
    void highlighted(const QString& text);
    // A menu closed without a choice.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void click(int index);

    QMainWindow& window_;
    tw::platform::cMenu* bmkMenu_;
    tw::platform::cMenuBar* bmkTMenu_;
    tw::platform::MenuShortcuts* shortcuts_;
    int popup_ = 0;  // the right-click group
};

}  // namespace tw::browser
