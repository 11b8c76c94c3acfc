/*
 * Shortens a text to a width by giving fitCaption() a measure based on the real font. The window
 * form only supplies the window's font and screen to the other.
 */
#include "browser/program/WindowCaption.h"

#include <QFont>
#include <QFontMetricsF>
#include <QWidget>

#include "platform/screen/Twips.h"
#include "platform/text/CaptionFit.h"

namespace tw::browser {

QString shortenCaption(const QFont& font, const QScreen* screen, const QString& text,
                       bool& shortened, int maxWidth, bool middle) {
    const QFontMetricsF metrics(font);
    // Font metrics are in pixels but maxWidth is in twips: at 15 twips a pixel, 100 pixels measure
    // 1500.
    const double perPixel = tw::platform::Twips::perPixelX(screen);
    return tw::platform::fitCaption(
        text, shortened, maxWidth, middle,
        [&](const QString& t) { return metrics.horizontalAdvance(t) * perPixel; },
        tw::platform::CaptionRule::WholeTwips);
}

QString shortenCaption(const QWidget& window, const QString& text, bool& shortened, int maxWidth,
                       bool middle) {
    return shortenCaption(window.font(), window.screen(), text, shortened, maxWidth, middle);
}

}  // namespace tw::browser
