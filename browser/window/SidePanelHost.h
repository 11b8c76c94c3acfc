#pragma once
// The side panel's place in a window: the panel and its view below a header, whether it
// shows, and its width in twips (kept for the next start). The window's layout places it;
// the splitter bar changes its width.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QtGlobal>

namespace tw::browser {

class SidePanelHost {
public:
    // `area`: the window's page area, which the panel joins.
    explicit SidePanelHost(QWidget& area) : area_(area) {}

    // The panel of the window, when there is one (its header height in pixels); it joins
    // hidden.
    void setPanel(QWidget* panel, QWidget* view, int headerHeight);
    bool hasPanel() const { return !panel_.isNull(); }
    bool visible() const { return panel_ && shown_; }
    // Shows or hides the panel; it shows only when there is one. Returns whether it shows.
    bool setVisible(bool on);
    int headerHeight() const { return header_; }

    qint32 widthTwips() const { return widthTwips_; }
    void setWidthTwips(qint32 twips) { widthTwips_ = twips; }

    // Places the panel, and its view when `placeView` (pixels, the view inside the panel).
    void place(const QRect& panel, bool placeView, const QRect& view);
    // The splitter bar moved: the panel's new left edge and width (pixels), its height kept.
    void resizeAfterSplit(int left, int width);

private:
    QWidget& area_;
    QPointer<QWidget> panel_;
    QPointer<QWidget> view_;
    int header_ = 0;
    bool shown_ = false;
    qint32 widthTwips_ = 0;
};

}  // namespace tw::browser
