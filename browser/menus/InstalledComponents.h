#pragma once
// The maker's programs listed in the Halvorn menu, from the library's component inventory.
#include <QList>
#include <QVariant>
#include <functional>

#include "browser/menus/MenuTree.h"

namespace tw::browser {

class InstalledComponents {
public:
    // `inventory` is what GetComponents hands back (row 0 names, row 1 paths). Rows with a
    // blank name and the browser's own row are left out; `exists` decides "present".
    static QList<InstalledComponent> fromInventory(
        const QVariant& inventory, const std::function<bool(const QString&)>& exists);
};

}  // namespace tw::browser
