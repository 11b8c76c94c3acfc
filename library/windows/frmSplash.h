#pragma once
// The shaped splash window shown while the browser starts: the splash picture with the
// window cut to the picture's outline. One per process, loaded by the first action that
// touches it and gone after "unload".
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace tw::library {

class frmSplash : public QWidget {
    Q_OBJECT

public:
    // Carries out one action ("visible", "windowstate", "show", "refresh", "unload", letter
    // case ignored); anything else does nothing. Raises tw30plus::ComError when the window
    // has to be loaded and its picture is missing.
    static void Splash(const QString& sAction, qint32 lValue = 0);
    // The loaded window, or nullptr.
    static frmSplash* loaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit frmSplash(const QPixmap& picture);
    static frmSplash* load();
    static void unload();

    QPixmap picture_;
};

}  // namespace tw::library
