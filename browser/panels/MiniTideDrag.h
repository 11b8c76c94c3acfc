#pragma once
// Where a dragged MiniTide panel may go: its left edge stays 300 twips short of the
// window's right edge and its top 300 twips short of the bottom. It never goes over the bars
// above the page either, where it would take their clicks; that edge does not end the drag.
#include <QPoint>
#include <limits>

namespace tw::browser {

struct MiniTideDrag {
    QPoint position;       // twips
    bool stopped = false;  // the panel hit a limit: the drag ends there

    static constexpr int kMargin = 300;
    // `wanted`: the panel's new top-left; `windowWidth`, `windowHeight`: the window's inner
    // size; `top`: the highest top it may take; all in twips.
    static MiniTideDrag move(QPoint wanted, int windowWidth, int windowHeight,
                             int top = std::numeric_limits<int>::min());
};

}  // namespace tw::browser
