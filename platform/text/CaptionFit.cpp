#include "platform/text/CaptionFit.h"

#include <cmath>

namespace tw::library {

QString CaptionFit::checkCaption(const QString& cap, bool& fixed, int lmax, bool flag,
                                 const WidthTwips& widthTwips) {
    fixed = false;
    if (cap.isEmpty()) return cap;
    const double width = widthTwips(cap);
    if (width <= lmax) return cap;
    fixed = true;
    const double average = width / double(cap.size());
    const qsizetype fit = average > 0 ? qsizetype(std::floor(lmax / average)) : cap.size();
    if (flag) {
        const qsizetype half = fit / 2;
        return cap.left(half) + QStringLiteral("...") + cap.right(half);
    }
    return cap.left(fit) + QStringLiteral("...");
}

}  // namespace tw::library
