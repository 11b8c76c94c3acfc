#pragma once
// One picture of an animation strip: `frames` pictures of equal width side by side.
#include <QPixmap>

namespace tw::browser {

// Empty for an empty strip; `index` wraps around.
QPixmap stripFrame(const QPixmap& strip, int frames, int index);

}  // namespace tw::browser
