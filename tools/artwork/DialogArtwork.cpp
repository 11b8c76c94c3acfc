/*
 * Paints small dialog pictures in memory and returns them as images; nothing here writes a file.
 * Both public functions start from a fully transparent canvas, so pixels they do not paint stay
 * clear. The language name picks one of four flags by exact match, and any other string gets the
 * globe. The four flags run on to a shared frame at the end, while the globe returns before it.
 */
#include "DialogArtwork.h"

#include <QPainter>
#include <QPainterPath>

namespace artwork {

namespace {

const QColor kNavy(0x0b, 0x39, 0x54);
const QColor kOcean(0x1f, 0x6f, 0x8b);
const QColor kTeal(0x2a, 0x9d, 0x8f);
const QColor kFoam(0xf1, 0xfa, 0xee);

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void stripes(QPainter& p, const QList<QColor>& colours, bool across) {
    const int n = static_cast<int>(colours.size());
    for (int i = 0; i < n; ++i) {
        // Each edge is worked out from i, not summed, so rounding does not build up: three colours
        // across start at 0, 8 and 16, three down at 0, 5.33 and 10.67. An empty list never
        // reaches the division by n.
        const QRectF band =
            across ? QRectF(24.0 * i / n, 0, 24.0 / n, 16) : QRectF(0, 16.0 * i / n, 24, 16.0 / n);
        p.fillRect(band, colours[i]);
    }
}

}  // namespace

QImage messagePicture() {
    QImage image = blank(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 4, 40, 28), 9, 9);
    QPainterPath tail;
    tail.moveTo(13, 30);
    tail.lineTo(10, 42);
    tail.lineTo(22, 31);
    tail.closeSubpath();
    // Merging the tail into the bubble leaves one outline; drawn apart, their borders would cross
    // where the tail's root lies inside the bubble.
    bubble = bubble.united(tail);
    p.setPen(QPen(kNavy, 2));
    p.setBrush(kFoam);
    p.drawPath(bubble);
    // Three lines of a message, the last a little wave.
    p.setPen(QPen(kOcean, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 13), QPointF(36, 13));
    p.drawLine(QPointF(12, 19), QPointF(30, 19));
    QPainterPath crest;
    crest.moveTo(12, 25);
    crest.cubicTo(16, 21, 20, 29, 24, 25);
    crest.cubicTo(28, 21, 32, 29, 36, 25);
    p.setPen(QPen(kTeal, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crest);
    return image;
}

QImage languageFlag(const QString& language) {
    QImage image = blank(24, 16);
    QPainter p(&image);
    if (language == QLatin1String("english")) {
        p.fillRect(image.rect(), Qt::white);
        p.fillRect(QRect(10, 0, 4, 16), QColor(0xc8, 0x10, 0x2e));
        p.fillRect(QRect(0, 6, 24, 4), QColor(0xc8, 0x10, 0x2e));
    } else if (language == QLatin1String("greek")) {
        const QColor blue(0x0d, 0x5e, 0xaf);
        for (int i = 0; i < 9; ++i) {
            // A ninth of 16 is about 1.78 pixels, so each stripe is made half a pixel taller to
            // leave no gap, and the next stripe paints over the excess.
            p.fillRect(QRectF(0, 16.0 * i / 9, 24, 16.0 / 9 + 0.5), i % 2 ? Qt::white : blue);
        }
        p.fillRect(QRectF(0, 0, 9, 9), blue);
        p.fillRect(QRectF(3.5, 0, 2, 9), Qt::white);
        p.fillRect(QRectF(0, 3.5, 9, 2), Qt::white);
    } else if (language == QLatin1String("french")) {
        stripes(p, {QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39)}, true);
    } else if (language == QLatin1String("german")) {
        stripes(p, {Qt::black, QColor(0xdd, 0x00, 0x00), QColor(0xff, 0xce, 0x00)}, false);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kNavy, 1));
        p.setBrush(kOcean);
        p.drawEllipse(QRectF(4.5, 0.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kFoam, 1));
        p.drawEllipse(QRectF(8.5, 0.5, 7, 15));
        p.drawLine(QPointF(5, 8), QPointF(19, 8));
        return image;
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 23, 15));
    return image;
}

}  // namespace artwork
