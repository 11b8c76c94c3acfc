// A dragged MiniTide panel against the bars above the page.
#include <gtest/gtest.h>

#include "browser/panels/MiniTideDrag.h"

using tw::browser::MiniTideDrag;

// Feeds wanted positions to the drag calculation and checks both the corrected position and the
// stopped flag.
TEST(MiniTideDrag, StaysBelowTheBarsWithoutEndingTheDrag) {
    struct Case {
        QPoint wanted;
        QPoint expected;
        bool stopped;
    };
    // A y under 500 is only raised to 500, while x 9701 goes back to 9700 (10000 less 300) and
    // reports a stop.
    const Case cases[] = {
        {{100, 500}, {100, 500}, false},
        {{100, 499}, {100, 500}, false},
        {{-50, -50}, {-50, 500}, false},
        {{9701, 0}, {9700, 500}, true},
    };
    for (const Case& c : cases) {
        const MiniTideDrag d = MiniTideDrag::move(c.wanted, 10000, 8000, 500);
        EXPECT_EQ(d.position, c.expected) << c.wanted.x() << "," << c.wanted.y();
        EXPECT_EQ(d.stopped, c.stopped) << c.wanted.x() << "," << c.wanted.y();
    }
}
