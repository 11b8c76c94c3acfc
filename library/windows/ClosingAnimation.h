#pragma once
// The library's small windows shrink towards the screen's centre as they close.
class QWidget;

namespace tw::library {

class ClosingAnimation {
public:
    // Shrinks `window` by 100 twips per step in each direction, re-centring it every step.
    static void run(QWidget* window);
};

}  // namespace tw::library
