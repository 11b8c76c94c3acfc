// The limits of a dragged MiniTide panel.
#include <gtest/gtest.h>

#include "browser/panels/MiniTideDrag.h"

using tw::browser::MiniTideDrag;

// Positions are held 300 short of the far edges: 10000 - 300 = 9700 across and 8000 - 300 = 7700
// down. Exactly 9700 still passes; 9701 is pulled back and reported as stopped. Negative positions
// pass unchanged.
TEST(MiniTideDrag, StopsShortOfTheRightAndBottomEdges) {
    struct Case {
        QPoint wanted;
        QPoint expected;
        bool stopped;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}, false},      {{9700, 100}, {9700, 100}, false},
        {{9701, 100}, {9700, 100}, true},     {{100, 7701}, {100, 7700}, true},
        {{20000, 20000}, {9700, 7700}, true}, {{-50, -50}, {-50, -50}, false},
    };
    for (const Case& c : cases) {
        const MiniTideDrag d = MiniTideDrag::move(c.wanted, 10000, 8000);
        EXPECT_EQ(d.position, c.expected) << c.wanted.x() << "," << c.wanted.y();
        EXPECT_EQ(d.stopped, c.stopped) << c.wanted.x() << "," << c.wanted.y();
    }
}
