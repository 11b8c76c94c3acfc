#pragma once
// Whether a text reads as a number: blanks around it, an optional sign, digits with at
// most one decimal point and an optional exponent ("12", " -3.5 ", "1e3"); not "", "1.2.3"
// or "0x10".
#include <QString>

namespace tw::update {

bool isNumeric(const QString& text);

}  // namespace tw::update
