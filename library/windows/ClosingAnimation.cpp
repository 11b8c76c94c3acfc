/*
 * Shrinks a visible window step by step towards the middle of its screen and leaves it tiny;
 * hiding it afterwards is up to the caller.
 */
#include "library/windows/ClosingAnimation.h"

#include <QCoreApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/screen/Twips.h"

namespace tw::library {

void ClosingAnimation::run(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen || !window->isVisible()) return;
    const double twipsPerPixel = tw::platform::Twips::perPixelX(screen);
    // At 15 twips per pixel, 100 twips round to 7 pixels; the floor of 1 keeps a coarse screen
    // from giving a step of 0.
    const int stepPixels = std::max(1, static_cast<int>(std::lround(100.0 / twipsPerPixel)));
    const QRect area = screen->geometry();
    // An upper bound: 300 by 200 pixels at 15 twips allow 1500 passes, but 7-pixel steps reach 6
    // by 4 after 42 and end the loop.
    const int steps = static_cast<int>(
        std::lround(std::min(window->width(), window->height()) * twipsPerPixel / 2.0));
    // The layout's constraint or a fixed size would otherwise hold the window at its minimum.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window->setMinimumSize(0, 0);
    for (int i = 0; i < steps; ++i) {
        const int w = window->width() > stepPixels ? window->width() - stepPixels : window->width();
        const int h =
            window->height() > stepPixels ? window->height() - stepPixels : window->height();
        window->setGeometry(area.x() + (area.width() - window->width()) / 2,
                            area.y() + (area.height() - window->height()) / 2, w, h);
        // Lets each size be painted before the next one is set.
        QCoreApplication::processEvents();
        // Once both sides are down to one step the remaining steps would change nothing.
        if (w <= stepPixels && h <= stepPixels) break;
    }
}

}  // namespace tw::library
