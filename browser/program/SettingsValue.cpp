/*
 * Reads loosely typed stored values by one set of rules. integerValue() and switchOn() both build
 * on numericValue(), so a number and its text form are treated alike, and an unusable value gives
 * an empty result instead of an error.
 */
#include "browser/program/SettingsValue.h"

#include <cmath>
#include <limits>

namespace tw::browser {

bool isMissingValue(const QVariant& value) {
    if (!value.isValid()) return true;
    if (value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    return text.isEmpty() || text == QString(QChar(0));
}

std::optional<double> numericValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value.toDouble();
        case QMetaType::QString: {
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) return std::nullopt;
            bool ok = false;
            const double number = text.toDouble(&ok);
            if (!ok || !std::isfinite(number)) return std::nullopt;
            return number;
        }
        default:
            return std::nullopt;
    }
}

std::optional<qint32> integerValue(const QVariant& value) {
    const std::optional<double> number = numericValue(value);
    if (!number) return std::nullopt;
    // So 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*number);  // the default rounding mode: half to even
    // Tested before the cast, which is undefined for a double outside the range; 3000000000 gives
    // nothing.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(rounded);
}

bool switchOn(const QVariant& value) {
    const std::optional<double> number = numericValue(value);
    // Off for 0, "0" and "0.0"; on for a missing value or text such as "no".
    return !(number && *number == 0.0);
}

}  // namespace tw::browser
