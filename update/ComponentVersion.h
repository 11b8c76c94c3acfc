#pragma once
// Version texts of the product's components: major number, ".", two-digit minor, ".",
// four-digit revision ("3.00.0012"). Anything else counts as version "0".
#include <QString>

namespace tw::update {

class ComponentVersion {
public:
    // Not empty after trimming, "." four and seven characters from the end, and a number
    // once the dots are gone.
    static bool isValid(const QString& version);
    // The trimmed text when valid, else "0".
    static QString normalize(const QString& version);
    // Whether `announced` is strictly newer than `installed`, comparing the numbers the
    // texts give without their dots (3.00.0012 is 3000012). No when either is not a
    // number or does not fit 32 bits.
    static bool isNewer(const QString& announced, const QString& installed);
};

}  // namespace tw::update
