/*
 * Pairs the inventory's names and paths by position into menu entries, dropping rows that should
 * not show.
 */
#include "browser/menus/InstalledComponents.h"

#include <QStringList>

namespace tw::browser {

QList<InstalledComponent> InstalledComponents::fromInventory(
    const QVariant& inventory, const std::function<bool(const QString&)>& exists) {
    QList<InstalledComponent> out;
    const QList<QStringList> rows = inventory.value<QList<QStringList>>();
    // A variant of another type converts to an empty list and ends here too.
    if (rows.size() < 2) return out;
    const QStringList& names = rows[0];
    const QStringList& paths = rows[1];
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        if (name.trimmed().isEmpty()) continue;
        if (name.compare(QLatin1String("TidewakeBrowser"), Qt::CaseInsensitive) == 0) continue;
        // A path row shorter than the name row gives an empty path.
        const QString path = paths.value(i);
        out.append({name, path, exists(path)});
    }
    return out;
}

}  // namespace tw::browser
