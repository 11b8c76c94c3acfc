/*
 * Walks the sub-keys of the vendor root and builds two parallel lists, names and program paths,
 * from the values read under each. A sub-key lacking either value is left out.
 */
#include "library/object/ComponentInventory.h"

#include <QList>
#include <QStringList>

#include "library/object/RegistryAccess.h"

namespace tw::library {

qint32 ComponentInventory::GetComponents(RegistryAccess& registry, QVariant& vArray) {
    QStringList names;
    QStringList paths;
    QStringList subKeys;
    // The result can be ignored: on failure or with nothing to list, subKeys stays empty and the
    // empty answer below is given.
    registry.regEnum(QString(), subKeys);
    for (const QString& name : subKeys) {
        if (name.compare(QLatin1String("components"), Qt::CaseInsensitive) == 0) continue;
        const QString key = name.compare(QLatin1String("TidewakeBrowser"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("\\TidewakeBrowser\\Main")
                                : QStringLiteral("\\") + name;
        const QString appName =
            RegistryAccess::presentText(registry.regRead(key, QStringLiteral("App Name")));
        if (appName.isEmpty()) continue;
        QString folder =
            RegistryAccess::presentText(registry.regRead(key, QStringLiteral("App Path")));
        if (folder.isEmpty()) continue;
        // Folders on this system end in "/", not in a backslash.
        if (!folder.endsWith(QChar('/'))) folder += QChar('/');
        // Both lists grow together, after the last skip, so one index serves both rows; folder
        // "/opt/a" with program "b" gives "/opt/a/b".
        names.append(name);
        paths.append(folder + appName);
    }
    if (names.isEmpty()) {
        // Each row still has one entry here, so callers must go by the returned 0, not the row
        // size.
        vArray =
            QVariant::fromValue(QList<QStringList>{QStringList{QString()}, QStringList{QString()}});
        return 0;
    }
    vArray = QVariant::fromValue(QList<QStringList>{names, paths});
    return static_cast<qint32>(names.size());
}

}  // namespace tw::library
