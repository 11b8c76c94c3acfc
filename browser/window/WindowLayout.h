#pragma once
// Where the page, the side panel and the splitter bar go inside the main window. Every
// length is in twips; results are whole numbers.
#include <QRect>

namespace tw::browser {

class WindowLayout {
public:
    struct Input {
        double twipsPerPixelX = 15, twipsPerPixelY = 15;
        double innerWidth = 0, innerHeight = 0;
        bool rebarVisible = true;
        double rebarHeight = 0;
        bool fullScreenToolbarVisible = false;
        double fullScreenToolbarHeight = 0;
        bool progressVisible = false;
        double progressHeight = 0;
        bool statusVisible = false;
        double statusHeight = 0;
        double statusTop = 0;
        double gap = 30;  // two pixels, measured when the window loads
        bool sidePanelVisible = false;
        double sidePanelWidth = 0;
        double sidePanelHeaderHeight = 0;  // mode list + title label + 60
        double splitterWidth = 0;
    };
    struct Result {
        int top = 0;            // T
        int bottomReserve = 0;  // B
        int height = 0;         // H
        int width = 0;          // W
        int progressTop = 0;
        bool sidePanelPlaced = false;
        QRect sidePanel;
        bool sideViewPlaced = false;
        QRect sideView;  // inside the panel
        bool splitterShown = false;
        QRect splitter;
        bool webPlaced = false;
        QRect web;
    };
    static Result compute(const Input& in);

    // After the splitter bar was dragged to `barLeft`.
    struct Split {
        int barLeft = 0;
        int webWidth = 0;
        int panelLeft = 0;
        int panelWidth = 0;
    };
    static Split splitComplete(int barLeft, int barWidth, int innerWidth, int gap);
};

}  // namespace tw::browser
