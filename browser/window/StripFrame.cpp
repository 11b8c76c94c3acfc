/*
 * Cuts one picture out of an animation strip; index 42 of 40 frames gives picture 2.
 */
#include "browser/window/StripFrame.h"

namespace tw::browser {

QPixmap stripFrame(const QPixmap& strip, int frames, int index) {
    if (strip.isNull() || frames <= 0) return QPixmap();
    const int width = strip.width() / frames;
    return strip.copy((index % frames) * width, 0, width, strip.height());
}

}  // namespace tw::browser
