#pragma once
// The maker's programs installed for this user: each sub-key of the vendor root that
// names a program ("App Name") and its folder ("App Path").
#include <QVariant>
#include <QtGlobal>

namespace tw::library {

class RegistryAccess;

class ComponentInventory {
public:
    // vArray becomes a QList<QStringList> of two rows, row 0 the sub-key names and row 1
    // the program paths; with nothing found both rows hold one empty text. Returns the count.
    static qint32 GetComponents(RegistryAccess& registry, QVariant& vArray);
};

}  // namespace tw::library
