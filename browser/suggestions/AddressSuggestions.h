#pragma once
// The list of suggestions under the address box while the user types an address. It takes
// only the keys that concern it: Down and Up move through the list, Enter or a click takes
// the chosen entry, Esc closes the list and keeps the text, Shift+Del deletes a history entry.
// Enter with no entry chosen, and every key while no list shows, go on to the box, so the
// box's own Enter and its list of recent addresses work as before.
#include <QObject>
#include <QPointer>
#include <functional>

#include "browser/navigation/AddressEntry.h"
#include "browser/suggestions/SuggestionEntry.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace tw::browser {

class SuggestionStore;

class AddressSuggestions : public QObject {
    Q_OBJECT
public:
    // `mode` tells the box's mode at each keystroke.
    AddressSuggestions(QComboBox* box, SuggestionStore* store, std::function<AddressMode()> mode,
                       QObject* parent = nullptr);
    ~AddressSuggestions() override;

    bool isShown() const;
    // The list's widget (its items: mark, title, address, folder).
    QListWidget* list() const { return list_; }
    // The chosen row, -1 for none.
    int chosenRow() const;

    // The source mark shown before a title.
    static QString markOf(quint8 sources);

signals:
    // The user took a suggestion: the box shows its address, which the window now loads.
    void navigate(const QString& address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textEdited(const QString& text);
    void fill(const QList<SuggestionEntry>& entries);
    void showList();
    void hide();
    void choose(int row);
    void take(QListWidgetItem* item);
    bool keyPress(int key, Qt::KeyboardModifiers modifiers);
    QString rowText(const SuggestionEntry& entry) const;

    QPointer<QComboBox> box_;
    QPointer<SuggestionStore> store_;
    QPointer<QWidget> window_;  // the box's window, watched while it moves
    std::function<AddressMode()> mode_;
    QListWidget* list_ = nullptr;  // a window of its own, which never takes the focus
    QString typed_;                // the text as the user last left it
    bool typing_ = false;          // the user types; the store has looked at the files for it
};

}  // namespace tw::browser
