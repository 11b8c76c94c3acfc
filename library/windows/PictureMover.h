#pragma once
// Moves a window without a title bar when its picture is dragged with the left button.
// Owned by the window it moves; it keeps the grab point of the drag.
#include <QObject>
#include <QPoint>

class QWidget;

namespace tw::library {

class PictureMover : public QObject {
public:
    explicit PictureMover(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPoint grab_;
};

}  // namespace tw::library
