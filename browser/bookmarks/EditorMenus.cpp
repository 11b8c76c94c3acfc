/*
 * Builds the menu bar and the right-click menu of the bookmark editor from one table and turns
 * clicks into named commands. An item's key is its group's two characters followed by the row's
 * name, and the click handler cuts the group part off, so the same command arrives from either
 * menu. The constructor sets everything up once. After that the owner listens to the signals and
 * passes in its state to enable, disable or rename items.
 */
#include "browser/bookmarks/EditorMenus.h"

#include <QEvent>
#include <QMainWindow>

#include "platform/cmdbar/MenuShortcuts.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cMenuBar.h"

namespace tw::browser {

using tw::platform::cMenu;
using tw::platform::MenuShortcut;
using tw::platform::MenuShortcuts;

namespace {

// One menu item. The texts are plain literals that live as long as the program, so bare pointers
// are enough.
struct Row {
    const char* caption;  // nullptr: a separator
    // Becomes the end of the item's key and also the text sent by command(), so renaming it
    // changes what listeners must compare with. It must be unique within its group, which is why
    // separators are numbered s0, s1, s2.
    const char* name;
    // Empty when there is none, never null: build() reads its first character.
    const char* accelerator;
    // A number from 101 to 124 for helpText(), or 0 for a separator.
    int help;
};

// A top-level menu with its rows. The key must be exactly two characters, because click() removes
// that many.
struct Group {
    const char* caption;  // empty: only the popup shows it
    const char* key;
    QList<Row> rows;
};

// Built at the first call and shared afterwards. Rows that mean the same command carry the same
// name and help number in each group, as Cut does in "02" and "3A"; enableItems() relies on the
// equal names to switch both.
const QList<Group>& groups() {
    static const QList<Group> table{
        {"&File",
         "00",
         {{"&Open...", "Open", "", 101},
          {"&Import...", "Import", "", 102},
          {"Save &As...", "Save As", "", 103},
          {"Save &Encrypted As...", "Save Enc", "", 104},
          {"Save As &HTML...", "HTML", "", 105},
          {nullptr, "s0", "", 0},
          {"&Print...", "Print", "", 106},
          {nullptr, "s1", "", 0},
          {"&Close", "Close", "", 107}}},
        {"&Edit",
         "02",
         {{"&Undo", "Undo", "", 108},
          {"&Redo", "Redo", "", 109},
          {nullptr, "s0", "", 0},
          {"Cut", "Cut", "Ctrl+X", 110},
          {"Copy", "Copy", "Ctrl+C", 111},
          {"Paste", "Paste", "Ctrl+V", 112},
          {"Delete", "Delete", "Del", 113},
          {"Select All", "Select All", "Ctrl+A", 114},
          {nullptr, "s1", "", 0},
          {"Find", "Find", "Ctrl+F", 115},
          {"Find Again", "Find Again", "F3", 116},
          {nullptr, "s2", "", 0},
          {"View Comments", "View Comments", "", 124}}},
        {"&Item",
         "38",
         {{"Properties", "Properties", "", 117},
          {nullptr, "s0", "", 0},
          {"Activate Bookmark", "Activate Bookmark", "", 118},
          {"Open Folder", "Open Folder", "", 119},
          {"Close Folder", "Close Folder", "", 120},
          {nullptr, "s1", "", 0},
          {"Insert Bookmark", "Insert Bookmark", "", 121},
          {"Insert Folder", "Insert Folder", "", 122},
          {"Insert Separator", "Insert Separator", "", 123}}},
        // The right-click menu: its keys say it, its captions repeat the accelerators.
        {"",
         "3A",
         {{"Activate Bookmark", "Activate Bookmark", "", 118},
          {nullptr, "s0", "", 0},
          {"Cut", "Cut", "Ctrl+X", 110},
          {"Copy", "Copy", "Ctrl+C", 111},
          {"Paste", "Paste", "Ctrl+V", 112},
          {"Delete", "Delete", "Del", 113},
          {nullptr, "s1", "", 0},
          {"Insert Bookmark", "Insert Bookmark", "", 121},
          {"Insert Folder", "Insert Folder", "", 122},
          {"Insert Separator", "Insert Separator", "", 123},
          {nullptr, "s2", "", 0},
          {"Properties", "Properties", "", 117}}},
    };
    return table;
}

// Must match the group key and row name in the table. The item's caption changes with the
// selection, so it is recognised by this key.
const QString kPopupFirst = QStringLiteral("3AActivate Bookmark");

}  // namespace

// The texts are in number order, so 101 reads entry 0 and 124 reads entry 23. A new text goes at
// the end and the upper limit moves with it; any number outside the range gives an empty string.
QString EditorMenus::helpText(int number) {
    static const char* const texts[] = {
        "Select a Tidewake Bookmark file to open",
        "Select a Tidewake Bookmark file to merge with the present one",
        "Save this Bookmark file under a different name",
        "Save this Bookmark file Encrypted under a different name",
        "Save this Bookmark file as a HTML file",
        "Print out the Bookmark list",
        "Close the Bookmark Editor",
        "Undo the last Edit",
        "Redo the last Edit",
        "Cut the selected Bookmark(s) and place them on the Clipboard",
        "Copy the selected Bookmark(s) to the Clipboard",
        "Paste the contents of the Bookmark buffer at the cursor position",
        "Delete the selected Bookmark(s)",
        "Select all Bookmarks",
        "Search the Bookmarks for a string of text",
        "Find the next Search string",
        "Display the Bookmark's Properties for Editing",
        "Go to the Bookmarked Web Site",
        "Expand the Bookmark Folder",
        "Collapse the Bookmark Folder",
        "Insert a Bookmark at the cursor location",
        "Insert a Folder at the cursor location",
        "Insert a Separator at the cursor location",
        "Show or hide the Comments panel",
    };
    if (number < 101 || number > 124) return QString();
    return QString::fromLatin1(texts[number - 101]);
}

// The menu object belongs to this object and the menu bar to the window, and this object is itself
// a child of the window, so none of them needs deleting by hand.
EditorMenus::EditorMenus(QMainWindow& window)
    : QObject(&window),
      window_(window),
      bmkMenu_(new cMenu(this)),
      bmkTMenu_(new tw::platform::cMenuBar(&window)) {
    build();
}

int EditorMenus::item(const QString& key) const { return bmkMenu_->indexOfKey(key); }

// Adds each group and then its rows under the index just returned, collecting the shortcuts on the
// way. The bar and the shortcut object are given the menu only once it is full.
void EditorMenus::build() {
    QList<MenuShortcut> shortcutTable;
    for (const Group& g : groups()) {
        const QString key = QString::fromLatin1(g.key);
        const int group = bmkMenu_->addItem(QString::fromLatin1(g.caption), QString(), 0, 0, -1,
                                            false, true, key);
        // popup() needs this index later to show the group by itself.
        if (key == QLatin1String("3A")) popup_ = group;
        for (const Row& r : g.rows) {
            const QString name = QString::fromLatin1(r.name);
            if (!r.caption) {
                // Separators get keys as well, such as "00s0", but neither help text nor shortcut.
                bmkMenu_->addItem(cMenu::separatorMarker, QString(), 0, group, -1, false, true,
                                  key + name);
                continue;
            }
            QString caption = QString::fromLatin1(r.caption);
            // The accelerator follows a tab in the caption, as in "Cut", tab, "Ctrl+X", and
            // sequenceOf() is given that same caption, so the key shown and the key that works
            // come from one text.
            if (*r.accelerator) {
                caption += QLatin1Char('\t') + QString::fromLatin1(r.accelerator);
                // The right-click group repeats the menus' keys: they fire the menus' items.
                if (key != QLatin1String("3A"))
                    shortcutTable.append({key + name, MenuShortcuts::sequenceOf(caption)});
            }
            bmkMenu_->addItem(caption, helpText(r.help), 0, group, -1, false, true, key + name);
        }
    }
    connect(bmkMenu_, &cMenu::Click, this, &EditorMenus::click);
    // Gives the owner the chance to call enableItems() with the current state when a menu opens.
    connect(bmkMenu_, &cMenu::InitPopupMenu, this, [this] { emit opening(); });
    // A separator sends an empty text, so the help of the item before it does not stay on display.
    connect(bmkMenu_, &cMenu::ItemHighlight, this, [this](int index) {
        emit highlighted(bmkMenu_->caption(index).startsWith(cMenu::separatorMarker)
                             ? QString()
                             : bmkMenu_->helpText(index));
    });
    connect(bmkMenu_, &cMenu::MenuCancel, this, &EditorMenus::cancelled);
    bmkTMenu_->setMenuObject(bmkMenu_);
    window_.setMenuBar(bmkTMenu_);
    shortcuts_ = new MenuShortcuts(bmkMenu_, &window_, shortcutTable);
    shortcuts_->rebuild();
    // Needed for eventFilter() below, which follows the window's activation.
    window_.installEventFilter(this);
}

// Group headings have a key of two characters and are ignored. "02Cut" and "3ACut" both send
// "Cut". The popup's first item sends "Popup Activate" instead, because it may stand for opening
// or closing a folder.
void EditorMenus::click(int index) {
    const QString key = bmkMenu_->key(index);
    if (key.size() <= 2) return;
    emit command(key == kPopupFirst ? QStringLiteral("Popup Activate") : key.mid(2));
}

bool EditorMenus::eventFilter(QObject* watched, QEvent* event) {
    // The menu object takes the keyboard only while its window is the active one.
    if (watched == &window_ && event->type() == QEvent::ActivationChange)
        bmkMenu_->setActive(window_.isActiveWindow());
    // The event is only observed and goes on to the window as usual.
    return QObject::eventFilter(watched, event);
}

// Sets the items from the state given and reads nothing from the editor, so it has to be called
// again after each change. Items not named here, such as Open, Save As, Select All and Find, are
// left as they are.
void EditorMenus::enableItems(const State& s) {
    // Tries the name under every group key and skips the ones that give index 0. "Cut" is found as
    // "02Cut" and "3ACut", while "00Cut" and "38Cut" do not exist.
    auto set = [this](const char* name, bool on) {
        for (const Group& g : groups()) {
            if (const int i = item(QString::fromLatin1(g.key) + QString::fromLatin1(name)))
                bmkMenu_->setEnabled(i, on);
        }
    };
    set("Undo", s.canUndo);
    set("Redo", s.canRedo);
    set("Paste", s.canPaste && s.anyCurrent);
    set("Find Again", s.findAgain);
    set("Open Folder", s.record && s.children && !s.expanded);
    set("Close Folder", s.record && s.children && s.expanded);
    for (const char* name : {"Properties", "Cut", "Copy", "Delete", "Activate Bookmark"})
        set(name, s.record);
    for (const char* name : {"Insert Bookmark", "Insert Folder", "Insert Separator"})
        set(name, s.anyCurrent);
    for (const char* name : {"Save Enc", "HTML", "Print"}) set(name, s.listHasRecords);
    // On a folder the popup's first item opens or closes it.
    bmkMenu_->setCaption(item(kPopupFirst), !s.folder    ? QStringLiteral("Activate Bookmark")
                                            : s.expanded ? QStringLiteral("Close Folder")
                                                         : QStringLiteral("Open Folder"));
}

// Takes the full key with its group, such as "02View Comments", unlike enableItems(), which works
// with bare names.
void EditorMenus::setChecked(const QString& key, bool on) { bmkMenu_->setChecked(item(key), on); }

// Shows the right-click group and waits for the choice; 0 means nothing was chosen. The chosen
// item is fired as a click, so it ends in click() like one from the menu bar.
void EditorMenus::popup(int x, int y) {
    if (const int chosen = bmkMenu_->popup(popup_, x, y)) bmkMenu_->fireClick(chosen);
}

}  // namespace tw::browser
