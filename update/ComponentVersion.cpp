/*
 * Judges and compares version texts by removing the dots and reading what is left as one number.
 * isNewer does not check the shape itself, so its result is only meaningful for texts that went
 * through normalize, where a malformed one has become "0".
 */
#include "update/ComponentVersion.h"

#include <cmath>
#include <optional>

#include "update/NumericText.h"

namespace tw::update {

namespace {

QString withoutDots(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('.'));
    return out;
}

// The text as a 32-bit number, rounded as a whole-number conversion rounds.
std::optional<qint32> toInt32(const QString& text) {
    if (!isNumeric(text)) return std::nullopt;
    bool ok = false;
    const double value = std::nearbyint(text.trimmed().toDouble(&ok));
    // The range is tested on the double because casting a value outside the target type is
    // undefined.
    if (!ok || !std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

}  // namespace

bool ComponentVersion::isValid(const QString& version) {
    const QString v = version.trimmed();
    const qsizetype n = v.size();
    // Positions length - 4 and length - 7, counted from 1.
    if (n < 8) return false;
    // For "3.00.0012" n is 9, so the dots must sit at indexes 4 and 1.
    if (v.at(n - 5) != QLatin1Char('.') || v.at(n - 8) != QLatin1Char('.')) return false;
    return isNumeric(withoutDots(v));
}

QString ComponentVersion::normalize(const QString& version) {
    return isValid(version) ? version.trimmed() : QStringLiteral("0");
}

bool ComponentVersion::isNewer(const QString& announced, const QString& installed) {
    const auto a = toInt32(withoutDots(announced));
    const auto i = toInt32(withoutDots(installed));
    return a && i && *a > *i;
}

}  // namespace tw::update
