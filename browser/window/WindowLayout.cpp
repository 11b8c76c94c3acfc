#include "browser/window/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace tw::browser {

namespace {
int whole(double twips) { return int(std::lround(twips)); }
}  // namespace

WindowLayout::Result WindowLayout::compute(const Input& in) {
    Result r;
    // Top edge.
    if (in.rebarVisible) {
        r.top = whole(in.rebarHeight + 2 * in.twipsPerPixelY);
    } else if (in.fullScreenToolbarVisible) {
        r.top = whole(in.fullScreenToolbarHeight);
    } else {
        r.top = whole(2 * in.twipsPerPixelY);
    }
    // The progress bar sits on the status bar.
    r.progressTop = whole(in.statusTop - in.progressHeight);
    // Bottom reserve.
    r.bottomReserve = whole((in.progressVisible ? in.progressHeight : 0) +
                            (in.statusVisible ? in.statusHeight : 0));
    // The page area between them.
    r.height = whole(in.innerHeight - r.top - in.twipsPerPixelY - r.bottomReserve);
    r.width = whole(in.innerWidth - in.gap);
    // The side panel and the splitter bar take their width from the right of the page.
    if (in.sidePanelVisible && r.height > 0) {
        r.width = whole(r.width - in.sidePanelWidth - in.splitterWidth);
        r.sidePanelPlaced = true;
        r.sidePanel =
            QRect(whole(r.width + in.splitterWidth), r.top, whole(in.sidePanelWidth), r.height);
        const int header = whole(in.sidePanelHeaderHeight);
        if (r.sidePanel.height() > header) {
            r.sideViewPlaced = true;
            r.sideView = QRect(0, header, r.sidePanel.width(), r.sidePanel.height() - header);
        }
        r.splitterShown = true;
        r.splitter = QRect(whole(r.width + in.gap), r.top, whole(in.splitterWidth), r.height);
    }
    // The page, when anything is left of it.
    if (r.height > 0 && r.width > 0) {
        r.webPlaced = true;
        r.web = QRect(0, r.top, r.width, r.height);
    }
    return r;
}

WindowLayout::Split WindowLayout::splitComplete(int barLeft, int barWidth, int innerWidth,
                                                int gap) {
    Split s;
    s.barLeft = std::max(120, std::min(barLeft, innerWidth - 120));
    s.webWidth = s.barLeft - gap;
    s.panelLeft = s.webWidth + barWidth + gap;
    s.panelWidth = innerWidth - s.panelLeft - gap;
    return s;
}

}  // namespace tw::browser
