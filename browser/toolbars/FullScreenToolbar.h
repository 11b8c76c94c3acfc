#pragma once
// The toolbar of full-screen mode: Back, Forward, Stop, Reload and "Normal", with the logo at
// its right end. Its page buttons press the navigation toolbar's own; "Normal" asks the
// window to leave full screen. The window's modes show and hide it.
#include <QIcon>
#include <QObject>
#include <QPixmap>

class QLabel;
class QWidget;

namespace tw::platform {
class cToolbar;
}

namespace tw::browser {

class FullScreenToolbar : public QObject {
    Q_OBJECT
public:
    // `area`: the window's page area it lies over; `logoStrip`: the logo's animation frames.
    FullScreenToolbar(QWidget& area, tw::platform::cToolbar& navigation, const QPixmap& background,
                      const QIcon& buttonIcon, const QPixmap& logoStrip);

    tw::platform::cToolbar* bar() const { return tbrFullScrn_; }
    QLabel* logo() const { return imgAni2_; }

signals:
    void normalRequested();

private:
    void tbrFullScrn_ButtonClick(const QString& key);

    tw::platform::cToolbar& navigation_;
    tw::platform::cToolbar* tbrFullScrn_ = nullptr;
    QLabel* imgAni2_ = nullptr;
};

}  // namespace tw::browser
