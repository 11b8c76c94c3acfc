#pragma once
// The window's icon list: the small pictures that follow the page's state (1 online,
// 2 offline, 4 download begun, 6 the window while navigating, 8 the window at rest, 9 to 11
// the connection states), numbered from 1 as the status bar and the window use them.
#include <QPixmap>

namespace tw::browser {

class IconList {
public:
    static constexpr int kPictures = 11;
    enum Picture {
        Online = 1,
        Offline = 2,
        DownloadBegun = 4,
        Navigating = 6,
        AtRest = 8,
    };
    // A null picture for an index outside 1 to kPictures.
    static QPixmap picture(int index);
};

}  // namespace tw::browser
