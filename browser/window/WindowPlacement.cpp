/*
 * Turns the stored position text and state into a rectangle in twips, and back into text. restore
 * splits the text with fields, replaces each value that does not fit the screen, and passes the
 * corner through cascade. The functions keep no state; everything they need comes in as arguments.
 */
#include "browser/window/WindowPlacement.h"

#include <cmath>

#include "browser/program/SettingsValue.h"

namespace tw::browser {

// A number without its closing comma is dropped: "1500,abc,9000" gives 1500 and -1.
QList<qint64> WindowPlacement::fields(const QString& windowPos) {
    QList<qint64> out;
    qsizetype from = 0;
    while (out.size() < 4) {
        const qsizetype comma = windowPos.indexOf(QLatin1Char(','), from);
        if (comma < 0) break;
        const std::optional<double> value =
            numericValue(QVariant(windowPos.mid(from, comma - from)));
        // The limit keeps llround within 64 bits. The -1 lies below every lower bound in restore,
        // so the default replaces it there.
        const bool usable = value && std::isfinite(*value) && std::fabs(*value) < 1e12;
        out.append(usable ? qint64(std::llround(*value)) : -1);
        from = comma + 1;
    }
    return out;
}

QPoint WindowPlacement::cascade(QPoint topLeft, const QList<QPoint>& others, QSize screen,
                                double twipsPerPixel) {
    // At 15 twips per pixel this is 210, and the test is strict, so one step clears a window. With
    // others at (1500, 1500) and (1710, 1710), a start at (1500, 1500) ends at (1920, 1920).
    const double near = 14 * twipsPerPixel;
    // Each pass moves past at least one window; more passes than windows cannot help.
    for (qsizetype pass = 0; pass <= others.size(); ++pass) {
        bool moved = false;
        for (const QPoint& other : others) {
            if (std::abs(other.x() - topLeft.x()) < near &&
                std::abs(other.y() - topLeft.y()) < near) {
                topLeft += QPoint(210, 210);
                // Back at the corner the window may meet others already compared in this pass; the
                // next pass looks at them again.
                if (topLeft.x() > screen.width() - 2000 || topLeft.y() > screen.height() - 2000) {
                    topLeft = QPoint(0, 0);
                }
                moved = true;
            }
        }
        if (!moved) break;
    }
    return topLeft;
}

WindowPlacement::Placement WindowPlacement::restore(const QVariant& windowPos,
                                                    const QVariant& windowState, QSize screen,
                                                    QSize current, const QList<QPoint>& others,
                                                    double twipsPerPixel) {
    const int centredLeft = (screen.width() - current.width()) / 2;
    const int centredTop = (screen.height() - current.height()) / 2;
    Placement p;
    p.rect = QRect(centredLeft, centredTop, current.width(), current.height());
    const std::optional<qint32> state = integerValue(windowState);
    // A positive state wins over the position text, which is then not even parsed.
    if (state && *state > 0) {
        p.maximised = true;
        return p;
    }
    const QList<qint64> f =
        fields(windowPos.typeId() == QMetaType::QString ? windowPos.toString() : QString());
    qint64 left = centredLeft, top = centredTop, width = current.width(), height = current.height();
    if (f.size() > 0) left = f[0];
    if (f.size() > 1) top = f[1];
    if (f.size() > 2) width = f[2];
    if (f.size() > 3) height = f[3];
    // Each value falls back on its own. On a screen 28800 twips wide, a left of 28000 exceeds
    // 27800 and is centred, while a valid top stays. The checks run in 64 bits, before the casts
    // to int below.
    if (left < 0 || left > screen.width() - 1000) left = centredLeft;
    if (top < 0 || top > screen.height() - 1000) top = centredTop;
    if (width < 2000 || width > screen.width()) width = current.width();
    if (height < 2000 || height > screen.height()) height = current.height();
    const QPoint corner = cascade(QPoint(int(left), int(top)), others, screen, twipsPerPixel);
    p.rect = QRect(corner, QSize(int(width), int(height)));
    return p;
}

// The last comma is needed, because fields would otherwise lose the height.
QString WindowPlacement::format(const QRect& rect) {
    return QStringLiteral("%1,%2,%3,%4,")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

}  // namespace tw::browser
