#include "browser/program/WindowCaption.h"

#include <QFontMetricsF>
#include <QWidget>

#include "platform/screen/Twips.h"
#include "platform/text/CaptionFit.h"

namespace tw::browser {

QString shortenCaption(const QWidget& window, const QString& text, bool& shortened, int maxWidth,
                       bool middle) {
    const QFontMetricsF metrics(window.font());
    const double perPixel = tw::platform::Twips::perPixelX(&window);
    return tw::platform::fitCaption(
        text, shortened, maxWidth, middle,
        [&](const QString& t) { return metrics.horizontalAdvance(t) * perPixel; },
        tw::platform::CaptionRule::WholeTwips);
}

}  // namespace tw::browser
