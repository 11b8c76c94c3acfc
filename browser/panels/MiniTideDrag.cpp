#include "browser/panels/MiniTideDrag.h"

namespace tw::browser {

MiniTideDrag MiniTideDrag::move(QPoint wanted, int windowWidth, int windowHeight, int top) {
    MiniTideDrag out{wanted, false};
    if (wanted.y() < top) out.position.setY(top);
    if (wanted.x() > windowWidth - kMargin) {
        out.position.setX(windowWidth - kMargin);
        out.stopped = true;
    }
    if (wanted.y() > windowHeight - kMargin) {
        out.position.setY(windowHeight - kMargin);
        out.stopped = true;
    }
    return out;
}

}  // namespace tw::browser
