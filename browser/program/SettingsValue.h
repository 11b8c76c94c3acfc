#pragma once
// Reading rules shared by every setting: what counts as missing, as a number, as a switch.
#include <QVariant>
#include <optional>

namespace tw::browser {

// The empty text or the one-NUL text of a key that did not exist.
bool isMissingValue(const QVariant& value);
// The value as a number when it passes the numeric-text test ("12", " 12 ", a stored number).
std::optional<double> numericValue(const QVariant& value);
// A whole number (rounded half to even), or nothing.
std::optional<qint32> integerValue(const QVariant& value);
// A switch is off only when it is stored as the number 0.
bool switchOn(const QVariant& value);

}  // namespace tw::browser
