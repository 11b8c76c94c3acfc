#pragma once
// Drives a splitter bar: dragging moves the bar inside its window, releasing it reports
// the new place. The window then lays out the panes on either side.
#include <QObject>
#include <QPalette>

class QWidget;

namespace tw::browser {

class cSplitter : public QObject {
    Q_OBJECT
public:
    enum Orientation { Horizontal = 1, Vertical = 2 };

    explicit cSplitter(QObject* parent = nullptr);
    // `bar` moves inside `window` (its parent).
    void Init(QWidget* bar, QWidget* window);
    int orientation() const { return orientation_; }
    void setOrientation(int orientation);
    int borderSize() const { return borderSize_; }
    void setBorderSize(int pixels) { borderSize_ = pixels; }
    bool dragging() const { return dragging_; }

signals:
    void BeforeSplit(bool& cancel);
    void SplitComplete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int clampPosition(int position, bool& inside) const;
    QWidget* bar_ = nullptr;
    QWidget* window_ = nullptr;
    int orientation_ = Vertical;
    int borderSize_ = 0;
    bool dragging_ = false;
    int offset_ = 0;
};

}  // namespace tw::browser
