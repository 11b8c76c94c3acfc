#pragma once
// Window measures given in twips (1440 to the inch) and the pixels of the screen a window is
// on. Every window of the program and the library measures through this one rule.
class QScreen;
class QWidget;

namespace tw::platform {

class Twips {
public:
    // Twips per pixel across and down `window`'s screen (96 dpi when it has none).
    static double perPixelX(const QWidget* window);
    static double perPixelY(const QWidget* window);
    // The same for a screen: the primary screen for what is measured before any window.
    static double perPixelX(const QScreen* screen);
    static double perPixelY(const QScreen* screen);
    // A height or a length, in whole pixels.
    static int toPixels(const QWidget* window, double twips);
    // A width or a position across, in whole pixels.
    static int toPixelsX(const QWidget* window, double twips);
};

}  // namespace tw::platform
