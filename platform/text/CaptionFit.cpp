/*
 * Decides whether a caption exceeds its width and, if so, turns the measured average character
 * width into a count of characters for the cut helper to keep.
 */
#include "platform/text/CaptionFit.h"

#include <cmath>

namespace tw::platform {

namespace {
QString cut(const QString& text, qsizetype fit, bool middle) {
    if (middle) {
        // Halving rounds down: a fit of 5 keeps two characters at each end.
        const qsizetype half = fit / 2;
        return text.left(half) + QStringLiteral("...") + text.right(half);
    }
    return text.left(fit) + QStringLiteral("...");
}
}  // namespace

QString fitCaption(const QString& text, bool& shortened, int maxWidth, bool middle,
                   const CaptionWidth& widthTwips, CaptionRule rule) {
    shortened = false;
    if (text.isEmpty()) return text;
    if (rule == CaptionRule::WholeTwips) {
        const long width = std::lround(widthTwips(text));
        if (width <= maxWidth) return text;
        shortened = true;
        // Integer division drops the fraction: 1005 twips over 10 characters average 100, so 450
        // twips fit 4. An average of 0 must not reach the next division.
        const long average = width / long(text.size());
        const QString trimmed = text.trimmed();
        const long fit = average > 0 ? maxWidth / average : long(trimmed.size());
        return cut(trimmed, qsizetype(fit), middle);
    }
    const double width = widthTwips(text);
    if (width <= maxWidth) return text;
    shortened = true;
    const double average = width / double(text.size());
    const qsizetype fit = average > 0 ? qsizetype(std::floor(maxWidth / average)) : text.size();
    return cut(text, fit, middle);
}

}  // namespace tw::platform
