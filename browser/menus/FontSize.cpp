/*
 * Turns a command text or a stored setting into a text size; a bad command gives no value, a bad
 * setting the default.
 */
#include "browser/menus/FontSize.h"

#include "browser/program/SettingsValue.h"

namespace tw::browser {

std::optional<int> FontSize::fromCommand(const QString& command) {
    if (!command.startsWith(QLatin1String("Size"))) return std::nullopt;
    bool ok = false;
    // "Size3" gives 3; "Size" alone fails because toInt refuses an empty text.
    const int size = command.mid(4).toInt(&ok);
    if (!ok || size < 0 || size > 4) return std::nullopt;
    return size;
}

int FontSize::fromSetting(const QVariant& stored) {
    const std::optional<qint32> size = integerValue(stored);
    return size && *size >= 0 && *size <= 4 ? *size : kDefault;
}

}  // namespace tw::browser
