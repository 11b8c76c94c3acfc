/*
 * One anchored pattern decides, needing a digit beside the point: "5." and ".5" pass, "." fails.
 */
#include "update/NumericText.h"

#include <QRegularExpression>

namespace tw::update {

bool isNumeric(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?[ \\t]*$"));
    return number.match(text).hasMatch();
}

}  // namespace tw::update
