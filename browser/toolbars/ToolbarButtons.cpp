/*
 * Holds the fixed list of navigation toolbar buttons and finds a key's place in it. The list is
 * built once, on the first call, and handed out by reference. A button's place is its slot number,
 * which is also the position of its digit in the toolbar state, so reordering the rows would
 * change the meaning of states already stored.
 */
#include "browser/toolbars/ToolbarButtons.h"

namespace tw::browser {

const QList<ToolbarButton>& ToolbarButtons::table() {
    using B = ToolbarButton;
    // Fifteen rows, to match kSlots and digits 1 to 15 of the state. Separators have keys of their
    // own but an empty caption, by which the toolbar editor knows them.
    static const QList<ToolbarButton> table_{
        {QStringLiteral("Back"), B::DropDown, QStringLiteral("Navigate Back"),
         QStringLiteral("Back")},
        {QStringLiteral("Forward"), B::DropDown, QStringLiteral("Navigate Forward"),
         QStringLiteral("Forward")},
        {QStringLiteral("Stop"), B::Normal, QStringLiteral("Stop navigation"),
         QStringLiteral("Stop")},
        {QStringLiteral("Reload"), B::DropDown, QStringLiteral("Reload this page"),
         QStringLiteral("Reload")},
        {QStringLiteral("Home"), B::Normal, QStringLiteral("Go to your HomePage"),
         QStringLiteral("Home")},
        {QStringLiteral("Search"), B::DropDown, QStringLiteral("Search the Web"),
         QStringLiteral("Search")},
        {QStringLiteral("sep1"), B::Separator, QString(), QString()},
        {QStringLiteral("sep2"), B::Separator, QString(), QString()},
        {QStringLiteral("sep3"), B::Separator, QString(), QString()},
        {QStringLiteral("Print"), B::DropDown, QStringLiteral("Print this page"),
         QStringLiteral("Print")},
        {QStringLiteral("FullScreen"), B::Normal, QStringLiteral("Go to FullScreen"),
         QStringLiteral("FullScreen")},
        {QStringLiteral("History"), B::Normal, QStringLiteral("View your History"),
         QStringLiteral("History")},
        {QStringLiteral("Translate!"), B::Normal, QStringLiteral("Translate this page"),
         QStringLiteral("Translate!")},
        {QStringLiteral("MiniBrowser"), B::Check, QStringLiteral("Show/hide MiniBrowser"),
         QStringLiteral("MiniBrowser")},
        {QStringLiteral("DizUzar"), B::Check, QStringLiteral("Show/hide DizUzar"),
         QStringLiteral("DizUzar")},
    };
    return table_;
}

int ToolbarButtons::slotOfKey(const QString& key) {
    const QList<ToolbarButton>& table_ = table();
    for (int i = 0; i < table_.size(); ++i) {
        // Index plus one: "Print" stands at index 9 and gives 10. The match is case-sensitive.
        if (table_[i].key == key) return i + 1;
    }
    return 0;
}

}  // namespace tw::browser
