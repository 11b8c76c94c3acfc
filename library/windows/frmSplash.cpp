/*
 * Maps text actions onto one frameless top-level window that is built on demand. Splash handles
 * "unload" and unknown words first, so neither creates a window; the other actions go through
 * load, which returns the window held in g_splash or builds a hidden one. The picture is scaled
 * before the window exists, because size, mask and centring all follow from it.
 */
#include "library/windows/frmSplash.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "library/object/LibraryState.h"
#include "library/windows/LibraryPictures.h"
#include "library/windows/SplashOutline.h"
#include "tw30plus/ComError.h"

namespace tw::library {

namespace {
// Becomes null by itself if the window is destroyed some other way, so the next load builds a
// fresh one.
QPointer<frmSplash> g_splash;
}

frmSplash* frmSplash::loaded() { return g_splash.data(); }

frmSplash::frmSplash(const QPixmap& picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(picture) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_NoSystemBackground);
}

frmSplash* frmSplash::load() {
    if (g_splash) return g_splash.data();
    QPixmap picture = libraryPictures().load(QStringLiteral("rid_splash"));
    // Thrown before anything is stored, so a later action tries the load again.
    if (picture.isNull()) {
        throw tw30plus::ComError(tw30plus::kErrPictureMissing,
                                 QStringLiteral("Couldn't load Splash Background Bitmap."));
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    const double twipsX = SplashOutline::twipsPerPixel(dpiX);
    const double twipsY = SplashOutline::twipsPerPixel(dpiY);
    const QPolygon outline(SplashOutline::scaled(1.0, 1.0, twipsX, twipsY));
    // The outline grows with the screen's resolution; the picture grows with it so the
    // two keep matching.
    const double factorX = SplashOutline::kTableTwipsPerPixel / twipsX;
    const double factorY = SplashOutline::kTableTwipsPerPixel / twipsY;
    // With twipsX at half the table's value, factorX is 2 and a picture 300 pixels wide becomes
    // 600. Each axis has its own factor, hence the ignored aspect ratio.
    if (!qFuzzyCompare(factorX, 1.0) || !qFuzzyCompare(factorY, 1.0)) {
        picture =
            picture.scaled(qRound(picture.width() * factorX), qRound(picture.height() * factorY),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    auto* window = new frmSplash(picture);
    window->setWindowTitle(LibraryState::instance().title());
    window->setFixedSize(picture.size());
    window->setMask(QRegion(outline, Qt::OddEvenFill));
    if (screen) {
        const QRect area = screen->geometry();
        // The screen's origin counts: on a screen starting at x 1920 and 1920 wide, a 400-pixel
        // window goes to 1920 + 760 = 2680.
        window->move(area.x() + (area.width() - window->width()) / 2,
                     area.y() + (area.height() - window->height()) / 2);
    }
    g_splash = window;
    return window;
}

void frmSplash::unload() {
    frmSplash* window = g_splash.data();
    if (!window) return;
    // Cleared first because deleteLater waits for the event loop; a load in between must not get
    // the dying window.
    g_splash.clear();
    window->hide();
    window->deleteLater();
}

void frmSplash::Splash(const QString& sAction, qint32 lValue) {
    const QString action = sAction.toLower();
    if (action == QLatin1String("unload")) {
        unload();
        return;
    }
    const bool known = action == QLatin1String("visible") ||
                       action == QLatin1String("windowstate") || action == QLatin1String("show") ||
                       action == QLatin1String("refresh");
    if (!known) return;
    frmSplash* window = load();
    if (action == QLatin1String("visible")) {
        // Even a value of 0 has loaded the window by now, hidden.
        window->setVisible(lValue != 0);
    } else if (action == QLatin1String("windowstate")) {
        switch (lValue) {
            case 0:
                window->setWindowState(Qt::WindowNoState);
                break;
            case 1:
                window->setWindowState(Qt::WindowMinimized);
                break;
            case 2:
                window->setWindowState(Qt::WindowMaximized);
                break;
            default:
                break;
        }
    } else if (action == QLatin1String("show")) {
        window->show();
    } else {
        // Paints at once, unlike update(), so it works while startup code keeps the event loop
        // waiting.
        window->repaint();
    }
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void frmSplash::mousePressEvent(QMouseEvent* event) {
    // Without a title bar, the picture itself is the drag handle; windowHandle() is null until a
    // native window exists.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tw::library
