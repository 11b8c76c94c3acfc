/*
 * Cuts texts of 52 characters or more to 51, dots included.
 */
#include "library/windows/MessageText.h"

namespace tw::library {

QString MessageText::forDisplay(const QString& text) {
    if (text.size() <= kMaxLength) return text;
    return text.left(kKeptLength) + QStringLiteral("...");
}

}  // namespace tw::library
