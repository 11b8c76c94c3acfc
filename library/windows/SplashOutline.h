#pragma once
// The splash window's shape: a closed polygon of 254 vertices, in pixels at 15 twips per
// pixel, filled with the even-odd rule. The splash picture's silhouette is this polygon.
#include <QList>
#include <QPoint>
#include <array>

namespace tw::library {

class SplashOutline {
public:
    static constexpr int kVertexCount = 254;
    // Twips per pixel of the screen the table was drawn for.
    static constexpr double kTableTwipsPerPixel = 15.0;

    static const std::array<QPoint, kVertexCount>& table();

    // The outline in window pixels for a screen with the given twips per pixel:
    // round(table * scale * 15 / twipsPerPixel + offset), halves rounded to even.
    static QList<QPoint> scaled(double scaleX, double scaleY, double twipsPerPixelX,
                                double twipsPerPixelY, double offsetX = 0.0, double offsetY = 0.0);

    // Twips per pixel of a screen with this logical resolution (dots per inch).
    static double twipsPerPixel(double logicalDpi) { return 1440.0 / logicalDpi; }
    static long roundHalfEven(double value);
};

}  // namespace tw::library
