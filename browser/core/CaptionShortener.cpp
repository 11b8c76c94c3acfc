/*
 * Cuts a caption that is too wide by estimating, from its average character width, how many
 * characters fit.
 */
#include "browser/core/CaptionShortener.h"

#include <cmath>

namespace tw::browser {

QString shortenCaption(const QString& text, bool& shortened, int maxWidth, bool middle,
                       const std::function<double(const QString&)>& widthTwips) {
    shortened = false;
    long width = 0;
    long average = 0;
    if (!text.isEmpty()) {
        width = std::lround(widthTwips(text));
        average = width / long(text.size());
    }
    if (width <= maxWidth) return text;
    const QString trimmed = text.trimmed();
    shortened = true;
    // A width of 3000 over 30 characters averages 100, so a maximum of 2000 keeps 20: the first
    // 20, or 10 from each end. The check avoids dividing by zero.
    const long fit = average > 0 ? maxWidth / average : long(trimmed.size());
    if (middle) {
        const int n = int(fit / 2);
        return trimmed.left(n) + QStringLiteral("...") + trimmed.right(n);
    }
    return trimmed.left(int(fit)) + QStringLiteral("...");
}

}  // namespace tw::browser
