#pragma once
// Where a dragged MiniTide panel may go: its left edge stays 300 twips short of the
// window's right edge and its top 300 twips short of the bottom.
#include <QPoint>

namespace tw::browser {

struct MiniTideDrag {
    QPoint position;       // twips
    bool stopped = false;  // the panel hit a limit: the drag ends there

    static constexpr int kMargin = 300;
    // `wanted`: the panel's new top-left; `windowWidth`, `windowHeight`: the window's inner
    // size; all in twips.
    static MiniTideDrag move(QPoint wanted, int windowWidth, int windowHeight);
};

}  // namespace tw::browser
