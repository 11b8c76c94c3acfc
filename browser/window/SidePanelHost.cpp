#include "browser/window/SidePanelHost.h"

#include <algorithm>

namespace tw::browser {

void SidePanelHost::setPanel(QWidget* panel, QWidget* view, int headerHeight) {
    panel_ = panel;
    view_ = view;
    header_ = headerHeight;
    shown_ = false;
    if (!panel) return;
    // A panel joins hidden: until it is shown it must not draw itself (over the bars) at
    // the page area's corner.
    panel->setParent(&area_);
    panel->hide();
}

bool SidePanelHost::setVisible(bool on) {
    // Asking to show without a panel is remembered as hidden.
    shown_ = on && panel_;
    if (panel_) panel_->setVisible(shown_);
    return shown_;
}

void SidePanelHost::place(const QRect& panel, bool placeView, const QRect& view) {
    if (!panel_) return;
    panel_->setGeometry(panel);
    if (placeView && view_) view_->setGeometry(view);
}

void SidePanelHost::resizeAfterSplit(int left, int width) {
    if (!panel_) return;
    panel_->setGeometry(left, panel_->y(), width, panel_->height());
    if (view_) {
        // The view starts below the header; a panel shorter than that gives it height 0.
        view_->setGeometry(0, header_, panel_->width(), std::max(0, panel_->height() - header_));
    }
}

}  // namespace tw::browser
