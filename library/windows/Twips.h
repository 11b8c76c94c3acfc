#pragma once
// Window measures given in twips (1440 to the inch) turned into pixels of the screen a
// window is on.
class QWidget;

namespace tw::library {

class Twips {
public:
    // Twips per pixel on `window`'s screen (96 dpi when it has none).
    static double perPixel(const QWidget* window);
    static int toPixels(const QWidget* window, int twips);
};

}  // namespace tw::library
