#include "library/connectivity/InternetSettings.h"

#include "library/object/RegistryAccess.h"
#include "tw30plus/TidewakeL.h"

namespace tw::library {

QString InternetSettings::key() {
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
}

QString InternetSettings::offlineValue() { return QStringLiteral("GlobalUserOffline"); }

bool InternetSettings::IsGlobalOffline(RegistryAccess& registry) {
    const QVariant value =
        registry.regRead(key(), offlineValue(), false, tw30plus::HKEY_CURRENT_USER);
    // Only a stored number counts; a missing key or value reads as text.
    if (value.typeId() != QMetaType::Int) return false;
    return value.toInt() != 0;
}

}  // namespace tw::library
