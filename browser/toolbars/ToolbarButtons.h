#pragma once
// The fifteen slots of the navigation toolbar, in the order the toolbar state numbers them.
#include <QList>
#include <QString>

namespace tw::browser {

struct ToolbarButton {
    enum Style { Normal = 0, Check = 1, DropDown = 2, Separator = 3 };
    QString key;
    int style = Normal;
    QString tooltip;
    QString caption;
};

class ToolbarButtons {
public:
    static constexpr int kSlots = 15;
    // Slots 1..15 at indexes 0..14.
    static const QList<ToolbarButton>& table();
    // 1-based slot of a key; 0 when no slot has it.
    static int slotOfKey(const QString& key);
};

}  // namespace tw::browser
