#pragma once
// A menu object: a table of keyed items in a tree (index 0 is the invisible root), drawn
// on demand as Qt menus. Every command of a window is an item; its key names the command.
#include <QObject>
#include <QString>
#include <QVector>

class QMenu;
class QMenuBar;

namespace tw::platform {

class cMenu : public QObject {
    Q_OBJECT
public:
    // A caption equal to this adds a separator; the marker followed by text a titled one.
    static const QString separatorMarker;

    explicit cMenu(QObject* parent = nullptr);

    int addItem(const QString& caption, const QString& helpText = QString(), qint32 itemData = 0,
                int parentIndex = 0, int iconIndex = -1, bool checked = false, bool enabled = true,
                const QString& key = QString());
    int count() const { return int(items_.size()) - 1; }
    bool isValid(int index) const;

    QString key(int index) const;
    void setKey(int index, const QString& key);
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);
    QString helpText(int index) const;
    void setHelpText(int index, const QString& text);
    bool checked(int index) const;
    void setChecked(int index, bool on);
    bool enabled(int index) const;
    void setEnabled(int index, bool on);
    qint32 itemData(int index) const;
    int parentOf(int index) const;
    int childCount(int index) const;
    QVector<int> children(int index) const;
    // 0 when absent. Keys and captions compare exactly.
    int indexOfKey(const QString& key) const;
    int indexOfCaption(const QString& caption) const;
    // Removes the item with the key and everything under it.
    bool removeByKey(const QString& key);
    // Removes the item and everything under it.
    void removeItem(int index);
    void fireClick(int index);

    // Whether the window owning the menus is active.
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // Draws the children of `index` into a Qt menu (rebuilt on each call).
    void fillMenu(QMenu* menu, int index);
    // Shows the children of `index` as a popup; the chosen index (also one chosen from a
    // submenu) or 0. The choice is reported, not clicked.
    int popup(int index, int x, int y);

signals:
    void Click(int index);
    void InitPopupMenu(int index);
    void ItemHighlight(int index);
    void MenuCancel();

private:
    // An index with the serial its item had: a freed index is given to a new item, and what
    // still holds the old pair (a drawn menu, a parent's child list) must not reach the new one.
    struct Ref {
        int index = 0;
        quint32 serial = 0;
    };
    struct Item {
        QString caption, helpText, key;
        qint32 itemData = 0;
        int parent = 0, icon = -1;
        bool checked = false, enabled = true, removed = false;
        quint32 serial = 0;
        // Children in order; removed ones are dropped when next asked for, or once they
        // outnumber the rest.
        mutable QVector<Ref> kids;
        mutable int staleKids = 0;
    };
    bool isLive(Ref ref) const;
    QVector<Ref> liveKids(int index) const;
    void fillEntries(QMenu* menu, const QVector<Ref>& entries, qsizetype from, qsizetype to);
    void addEntry(QMenu* menu, Ref ref);

    QVector<Item> items_;
    QVector<int> free_;  // indexes of removed items, given out again
    quint32 nextSerial_ = 0;
    bool active_ = false;
    bool choosing_ = false;  // a popup is open: choices are reported, not clicked
};

}  // namespace tw::platform
