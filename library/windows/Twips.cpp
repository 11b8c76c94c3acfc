/*
 * Divides twips by a screen's twips per pixel and rounds to the nearest pixel: 300 twips at 96 dpi
 * are 300 / 15 = 20 pixels.
 */
#include "library/windows/Twips.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tw::library {

double Twips::perPixel(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int Twips::toPixels(const QWidget* window, int twips) {
    return int(std::lround(twips / perPixel(window)));
}

}  // namespace tw::library
