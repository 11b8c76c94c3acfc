#include "platform/screen/Twips.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tw::platform {

namespace {

double perPixel(double dpi) { return 1440.0 / (dpi > 0 ? dpi : 96.0); }

}  // namespace

double Twips::perPixelX(const QScreen* screen) {
    return perPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

double Twips::perPixelY(const QScreen* screen) {
    return perPixel(screen ? screen->logicalDotsPerInchY() : 96.0);
}

double Twips::perPixelX(const QWidget* window) {
    return perPixelX(window ? window->screen() : nullptr);
}

double Twips::perPixelY(const QWidget* window) {
    return perPixelY(window ? window->screen() : nullptr);
}

int Twips::toPixels(const QWidget* window, double twips) {
    return int(std::lround(twips / perPixelY(window)));
}

int Twips::toPixelsX(const QWidget* window, double twips) {
    return int(std::lround(twips / perPixelX(window)));
}

}  // namespace tw::platform
