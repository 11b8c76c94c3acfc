// Draws every picture of the library and the browser program: a tide-and-wave motif in
// blues and teals. Run once after changing a drawing; the files land in resources/.
//   make_artwork [resources-folder]
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>
#include <QRegion>
#include <cmath>
#include <cstdio>

#include "DialogArtwork.h"
#include "GifWriter.h"
#include "library/windows/SplashOutline.h"

namespace {

// Navy, ocean, teal and foam are repeated with the same values in DialogArtwork.cpp, so a change
// of tint has to be made in both places for the dialog pictures to match.
const QColor kNavy(0x0b, 0x39, 0x54);
const QColor kOcean(0x1f, 0x6f, 0x8b);
const QColor kTeal(0x2a, 0x9d, 0x8f);
const QColor kAqua(0x8e, 0xe3, 0xef);
const QColor kFoam(0xf1, 0xfa, 0xee);
const QColor kCoral(0xe7, 0x6f, 0x51);
constexpr double kPi = 3.14159265358979323846;

// A band of water below a sine crest: y = base + amp * sin(2pi * x / period + phase).
QPainterPath wave(double left, double right, double base, double amp, double period, double phase,
                  double bottom) {
    // The outline goes up from the lower left corner, follows the crest in half-pixel steps and
    // drops to the lower right. The samples run half a pixel past the right edge: from 0 to 16 the
    // last is at 16.5. Since y grows downwards, bottom must lie below base + amp for the band to
    // stay one solid shape.
    QPainterPath path;
    path.moveTo(left, bottom);
    for (double x = left; x <= right + 0.5; x += 0.5) {
        path.lineTo(x, base + amp * std::sin(2 * kPi * x / period + phase));
    }
    path.lineTo(right, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath crest(double left, double right, double base, double amp, double period,
                   double phase) {
    // The samples are those of wave(), so the same left, right, base, amp, period and phase put
    // this line exactly on the band's upper edge. Callers that draw both repeat the numbers, and
    // the two calls have to change together. The path stays open, but a brush set on the painter
    // would still fill it.
    QPainterPath path;
    path.moveTo(left, base + amp * std::sin(2 * kPi * left / period + phase));
    for (double x = left; x <= right + 0.5; x += 0.5) {
        path.lineTo(x, base + amp * std::sin(2 * kPi * x / period + phase));
    }
    return path;
}

QFont font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The round wave emblem shared by the icons and the animated logo.
void drawEmblem(QPainter& p, const QRectF& box, double phase) {
    // The saved state gives the caller back its pen, brush and clip. Callers must come without a
    // brush, as the foam crest is drawn before the brush is cleared here. All measures follow the
    // box, so one drawing serves every icon size.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(box);
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0, kAqua);
    sky.setColorAt(1, kOcean);
    p.fillPath(disc, sky);
    p.setClipPath(disc);
    const double w = box.width();
    const double h = box.height();
    p.fillPath(
        wave(box.left(), box.right(), box.top() + h * 0.55, h * 0.08, w * 0.7, phase, box.bottom()),
        kTeal);
    // Taking the phase away here makes the navy wave drift against the teal one as phase grows.
    // Both are back at their start after 2 pi, which is what lets an animation loop.
    p.fillPath(wave(box.left(), box.right(), box.top() + h * 0.7, h * 0.07, w * 0.55, 1.2 - phase,
                    box.bottom()),
               kNavy);
    p.setPen(QPen(kFoam, std::max(1.0, w / 22.0), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(box.left(), box.right(), box.top() + h * 0.55, h * 0.08, w * 0.7, phase));
    // The clip has to go before the rim is drawn: on larger boxes part of the pen's width lies
    // outside the disc and would be cut off. In a strip the frame's own clip stays lifted too
    // until restore(), so an emblem must fit its frame.
    p.setClipping(false);
    p.setPen(QPen(kNavy, std::max(1.0, w / 26.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

QImage canvas(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    const bool ok = image.save(path, format, quality);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

bool saveGif(const QImage& image, const QString& path) {
    // A GIF pixel is either clear or solid, so half-clear edge pixels are mixed with foam. They
    // blend into a page of that colour and would show as a pale fringe on a darker one.
    const bool ok = GifWriter::write(image, path, kFoam);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

QImage splash() {
    QImage image = canvas(289, 236);
    const QPolygon outline(tw::library::SplashOutline::scaled(1.0, 1.0, 15.0, 15.0));
    const QRegion shape(outline, Qt::OddEvenFill);
    QPainter p(&image);
    // The clip is the window's own region, so the opaque pixels are exactly the outline.
    p.setClipRegion(shape);
    QLinearGradient depth(0, 0, 0, 236);
    depth.setColorAt(0, kAqua);
    depth.setColorAt(0.45, kOcean);
    depth.setColorAt(1, kNavy);
    p.fillRect(image.rect(), depth);
    p.setRenderHint(QPainter::Antialiasing);
    // Beyond its radius a gradient carries on with its last colour, here fully transparent, so
    // filling the whole picture only lightens the 70 pixels around the centre.
    QRadialGradient glow(QPointF(150, 70), 70);
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);
    QColor tealSoft = kTeal;
    tealSoft.setAlpha(200);
    p.fillPath(wave(0, 289, 150, 8, 90, 0.4, 236), tealSoft);
    p.fillPath(wave(0, 289, 178, 7, 70, 2.0, 236), kOcean);
    p.fillPath(wave(0, 289, 203, 6, 60, 3.1, 236), kNavy);
    p.setPen(QPen(kFoam, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(0, 289, 150, 8, 90, 0.4));
    p.setPen(QPen(QColor(241, 250, 238, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(0, 289, 178, 7, 70, 2.0));

    p.setPen(kFoam);
    p.setFont(font(16, true));
    p.drawText(QRectF(100, 76, 80, 22), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("III"));
    p.setFont(font(25, true));
    p.drawText(QRectF(60, 104, 170, 34), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Tidewake"));
    p.setFont(font(10, false));
    p.setPen(QColor(241, 250, 238, 220));
    p.drawText(QRectF(60, 186, 150, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("riding the tide..."));
    // A thin light rim along the edge of the shape.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The clip is still in force and the pen is centred on the outline, so only about the inner
    // half of the two-pixel line remains.
    p.setPen(QPen(QColor(241, 250, 238, 120), 2));
    p.drawPolygon(outline, Qt::OddEvenFill);
    return image;
}

QImage icon(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    drawEmblem(p, QRectF(1, 1, size - 2, size - 2), 0.9);
    return image;
}

QImage welcome() {
    QImage image = canvas(480, 180, kFoam);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(0xd8, 0xf3, 0xf6));
    sky.setColorAt(1, kAqua);
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(390, 55), 40);
    sun.setColorAt(0, QColor(255, 247, 214));
    sun.setColorAt(0.6, QColor(255, 236, 170));
    sun.setColorAt(1, QColor(255, 236, 170, 0));
    p.fillRect(image.rect(), sun);
    p.fillPath(wave(0, 480, 110, 9, 160, 0.3, 180), kTeal);
    p.fillPath(wave(0, 480, 132, 8, 120, 1.9, 180), kOcean);
    p.fillPath(wave(0, 480, 155, 6, 95, 2.7, 180), kNavy);
    p.setPen(QPen(kFoam, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(0, 480, 110, 9, 160, 0.3));
    p.setPen(kNavy);
    p.setFont(font(34, true));
    p.drawText(QRectF(24, 22, 360, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tidewake III"));
    p.setFont(font(14, false));
    p.drawText(QRectF(26, 64, 360, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Your browser, riding the tide of the Web"));
    return image;
}

QImage makerLogo() {
    // The white fill makes every pixel opaque, so GifWriter finds nothing transparent and may
    // reduce the colours; a picture with clear pixels is refused when its colours do not fit the
    // palette exactly.
    QImage image = canvas(100, 100, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p, QRectF(14, 4, 72, 72), 2.2);
    p.setPen(kNavy);
    p.setFont(font(14, true));
    p.drawText(QRectF(0, 78, 100, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("HALVORN"));
    return image;
}

// Horizontal strip of `frames` pictures of `size` x `size`.
template <typename Draw>
QImage strip(int frames, int size, Draw draw) {
    QImage image = canvas(frames * size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < frames; ++i) {
        // The origin is moved to the frame, so draw works in coordinates from 0 to size. The clip
        // keeps a stray stroke out of the neighbouring frame, and save and restore stop pen, brush
        // and offset from carrying over to the next one.
        p.save();
        p.translate(i * size, 0);
        p.setClipRect(0, 0, size, size);
        draw(p, i);
        p.restore();
    }
    return image;
}

QImage downloadStrip() {
    constexpr int kFrames = 10;
    return strip(kFrames, 16, [](QPainter& p, int i) {
        // The phase advances a tenth of a turn per frame, so frame 9 leads smoothly back to frame
        // 0. The arrow does not loop: its top goes from 1 to 6.4 and its tip from 10 to 15.4,
        // still inside the 16 pixels, then it jumps back up.
        p.fillPath(wave(0, 16, 12, 1.2, 8, i * 2 * kPi / kFrames, 16), kTeal);
        const double drop = 1 + i * 0.6;
        QPainterPath arrow;
        arrow.moveTo(6, drop);
        arrow.lineTo(10, drop);
        arrow.lineTo(10, drop + 4);
        arrow.lineTo(13, drop + 4);
        arrow.lineTo(8, drop + 9);
        arrow.lineTo(3, drop + 4);
        arrow.lineTo(6, drop + 4);
        arrow.closeSubpath();
        p.fillPath(arrow, kOcean);
        p.setPen(QPen(kNavy, 0.8));
        p.drawPath(arrow);
    });
}

// The window's icon list, pictures 1 to 11: 1 online, 2 offline, 4 download begun, 6 the
// window while navigating, 8 the window at rest, 9 connected, 10 resolving a host, 11
// downloading; 3, 5 and 7 are unused.
QImage iconListStrip() {
    return strip(11, 16, [](QPainter& p, int i) {
        // Frames count from 0 and pictures from 1, so picture 11 sits in frame 10. The numbers
        // without a case draw nothing but keep their clear cell; dropping one would shift the
        // pictures after it.
        const int picture = i + 1;
        auto globe = [&](const QColor& fill, const QColor& line) {
            p.setBrush(fill);
            p.setPen(QPen(line, 1));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
            p.drawEllipse(QRectF(5.5, 2, 5, 12));
        };
        switch (picture) {
            case 1:
                globe(kTeal, kNavy);
                break;
            case 2:
                globe(QColor(0xb0, 0xb8, 0xbc), QColor(0x55, 0x5f, 0x66));
                p.setPen(QPen(kCoral, 2));
                p.drawLine(QPointF(3, 13), QPointF(13, 3));
                break;
            case 4:
            case 11: {
                QPainterPath arrow;
                arrow.moveTo(6, 2);
                arrow.lineTo(10, 2);
                arrow.lineTo(10, 7);
                arrow.lineTo(13, 7);
                arrow.lineTo(8, 13);
                arrow.lineTo(3, 7);
                arrow.lineTo(6, 7);
                arrow.closeSubpath();
                p.fillPath(arrow, picture == 4 ? kOcean : kTeal);
                p.setPen(QPen(kNavy, 0.8));
                p.drawPath(arrow);
                break;
            }
            case 6:
                // Set apart from picture 8 by a wave shifted a quarter period and by the coral
                // dot, which is drawn after the emblem so that it lies on top.
                drawEmblem(p, QRectF(0, 0, 16, 16), kPi / 2);
                p.setBrush(kCoral);
                p.setPen(Qt::NoPen);
                p.drawEllipse(QRectF(10, 10, 6, 6));
                break;
            case 8:
                drawEmblem(p, QRectF(0, 0, 16, 16), 0);
                break;
            case 9:
                p.setPen(QPen(kTeal, 2.2));
                p.drawLine(QPointF(3, 8), QPointF(7, 12));
                p.drawLine(QPointF(7, 12), QPointF(13, 4));
                break;
            case 10:
                p.setBrush(kAqua);
                p.setPen(QPen(kNavy, 1.4));
                p.drawEllipse(QRectF(2, 2, 8, 8));
                p.drawLine(QPointF(9, 9), QPointF(14, 14));
                break;
            default:
                break;
        }
    });
}

QImage logoStrip() {
    // The logo timer turns through 49 frames.
    constexpr int kFrames = 49;
    // A frame 49 would have the phase 2 pi and equal frame 0, so the loop closes without a
    // repeated picture. Each frame is 26 pixels wide with a one-pixel margin round the emblem,
    // which makes the strip 1274 wide.
    return strip(kFrames, 26, [](QPainter& p, int i) {
        drawEmblem(p, QRectF(1, 1, 24, 24), i * 2 * kPi / kFrames);
    });
}

QImage busyStrip() {
    constexpr int kFrames = 40;
    return strip(kFrames, 16, [](QPainter& p, int i) {
        // Eight droplets in a ring; the bright one travels once round per 40 frames.
        const double head = i * 8.0 / kFrames;
        for (int d = 0; d < 8; ++d) {
            const double angle = d * 2 * kPi / 8 - kPi / 2;
            // Counts how many steps ago the head passed this droplet. Adding 8 keeps the value
            // positive for fmod, as head - d can go down to -7. In frame 10 the head is at 2:
            // droplet 2 is 0 behind with strength 1, droplet 1 has about 0.83, and droplet 3,
            // being 7 behind, has 0.
            double behind = std::fmod(head - d + 8.0, 8.0);
            const double strength = std::max(0.0, 1.0 - behind / 6.0);
            QColor c = kNavy;
            c.setAlphaF(0.2 + 0.8 * strength);
            QColor mix = strength > 0.6 ? kTeal : kOcean;
            mix.setAlpha(c.alpha());
            p.setPen(Qt::NoPen);
            p.setBrush(mix);
            const double r = 1.3 + strength * 0.9;
            p.drawEllipse(QPointF(8 + 5.4 * std::cos(angle), 8 + 5.4 * std::sin(angle)), r, r);
        }
    });
}

QImage marble() {
    // Built only from whole periods across the tile, so it repeats without seams.
    constexpr int kW = 128;
    constexpr int kH = 64;
    QImage image(kW, kH, QImage::Format_RGB32);
    const QColor light(0xe4, 0xf2, 0xf6);
    const QColor dark(0x9c, 0xc8, 0xd6);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const double u = 2 * kPi * x / kW;
            const double v = 2 * kPi * y / kH;
            // The factors before u and v must stay whole numbers: they make column 128 equal
            // column 0 and row 64 equal row 0. The added constants only shift the waves and may
            // take any value.
            const double turbulence =
                0.9 * std::sin(3 * u + 2 * v) + 0.6 * std::sin(5 * u - v + 1.3) +
                0.4 * std::sin(7 * u + 3 * v + 0.4) + 0.25 * std::sin(11 * u - 4 * v + 2.1);
            const double vein = 0.5 + 0.5 * std::sin(2 * u + v + 2.2 * turbulence);
            // vein lies between 0 and 1, and cubing it pushes middle values towards the light
            // colour: 0.5 becomes 0.125, which turns the red of 228 into 219. Because t stays in
            // that range too, each channel lands between light and dark and cannot overflow.
            const double t = std::pow(vein, 3.0);
            image.setPixel(
                x, y,
                qRgb(static_cast<int>(light.red() + (dark.red() - light.red()) * t),
                     static_cast<int>(light.green() + (dark.green() - light.green()) * t),
                     static_cast<int>(light.blue() + (dark.blue() - light.blue()) * t)));
        }
    }
    return image;
}

// The error pages' mark: a coral warning buoy with a white exclamation mark.
QImage errorMark() {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 1.0));
    p.setBrush(kCoral);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6.8, 3, 2.4, 6.6), 1.1, 1.1);
    p.drawEllipse(QRectF(6.8, 10.6, 2.4, 2.4));
    return image;
}

// A folder of the bookmarks page, closed or open.
QImage folder(bool open) {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 0.9));
    // The back with its tab.
    QPainterPath back;
    // Both states share this back, and both fronts start at the same lower left corner, so a
    // folder does not jump when one picture replaces the other.
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.closeSubpath();
    p.setBrush(kOcean);
    p.drawPath(back);
    if (open) {
        // A sheet peeking out and the front flap tipped forward.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 6.5, 9, 5));
        QPainterPath flap;
        flap.moveTo(1.5, 13.5);
        flap.lineTo(4, 8);
        flap.lineTo(15.5, 8);
        flap.lineTo(13, 13.5);
        flap.closeSubpath();
        p.setBrush(kAqua);
        p.drawPath(flap);
    } else {
        p.setBrush(kTeal);
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
        p.setPen(QPen(kFoam, 0.9));
        p.drawLine(QPointF(2.5, 7.6), QPointF(13.5, 7.6));
    }
    return image;
}

// The bullet of a bookmark: a water drop.
QImage dropBullet() {
    QImage image = canvas(16, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath drop;
    // The two halves mirror each other about x = 8 and the last curve ends where the first began,
    // so the outline is closed without closeSubpath().
    drop.moveTo(8, 3);
    drop.cubicTo(9.5, 6.5, 12.5, 8.5, 12.5, 11.5);
    drop.cubicTo(12.5, 14.2, 10.4, 15.8, 8, 15.8);
    drop.cubicTo(5.6, 15.8, 3.5, 14.2, 3.5, 11.5);
    drop.cubicTo(3.5, 8.5, 6.5, 6.5, 8, 3);
    QLinearGradient water(QPointF(5, 5), QPointF(11, 15));
    water.setColorAt(0, kAqua);
    water.setColorAt(1, kOcean);
    p.setPen(QPen(kNavy, 0.9));
    p.setBrush(water);
    p.drawPath(drop);
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this runs
    // from 150 to 220 degrees, a highlight on the drop's left side.
    p.drawArc(QRectF(5.3, 9.5, 4.5, 4.5), 150 * 16, 70 * 16);
    return image;
}

// The side panel's background: a pale tile with a faint emblem and wave lines. Every line
// runs whole periods across the tile and the rows are evenly spaced, so it tiles without
// seams in both directions.
QImage sidePanelTile() {
    constexpr int kSize = 256;
    QImage image = canvas(kSize, kSize, QColor(0xf4, 0xfb, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor line = kAqua;
    line.setAlpha(110);
    p.setPen(QPen(line, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 8; ++row) {
        // Two periods of 128 fill the 256 pixels, and the last row at 240 is 32 above the first
        // row of the next tile at 272. The line starts and ends two pixels outside, so its round
        // caps are not seen at the seams.
        p.drawPath(crest(-2, kSize + 2, 16 + row * 32, 3, kSize / 2.0, row * 0.8));
    }
    // Opacity is part of the painter's state, so it holds inside drawEmblem and fades all its
    // parts. It is set after the lines, which have their own alpha.
    p.setOpacity(0.1);
    drawEmblem(p, QRectF(68, 68, 120, 120), 1.5);
    return image;
}

// An about window's background: a sea-and-sky band with the word mark at the top, a calm
// light area for the window's texts and a thin wave along the bottom under the buttons.
QImage aboutBackground(int w, int h, int band, const QString& mark, const QString& subtitle) {
    // The header is measured in shares of band, so both about windows keep the same proportions:
    // 110 gives an emblem of 55 and letters of 26 and 13 pixels, 90 gives 45, 21 and 10. Fractions
    // of a font size are cut off, so a band below 9 would bring the smaller one to 0.
    QImage image = canvas(w, h, kFoam);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, band);
    sky.setColorAt(0, kAqua);
    sky.setColorAt(1, kOcean);
    p.fillRect(QRectF(0, 0, w, band), sky);
    QRadialGradient glow(QPointF(w * 0.78, band * 0.3), band * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 140));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, w, band), glow);
    QColor teal = kTeal;
    teal.setAlpha(210);
    p.fillPath(wave(0, w, band * 0.74, 4, w / 3.0, 0.5, band), teal);
    p.fillPath(wave(0, w, band * 0.88, 3, w / 4.0, 2.3, band), kNavy);
    p.setPen(QPen(kFoam, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(0, w, band * 0.74, 4, w / 3.0, 0.5));
    // The shore line between the sea and the text area.
    p.fillPath(wave(0, w, band, 2.5, w / 5.0, 1.0, band + 8), kFoam);

    const double emblem = band * 0.5;
    drawEmblem(p, QRectF(14, band * 0.12, emblem, emblem), 0.9);
    p.setPen(kFoam);
    p.setFont(font(static_cast<int>(band * 0.24), true));
    p.drawText(QRectF(24 + emblem, band * 0.08, w, band * 0.34), Qt::AlignLeft | Qt::AlignVCenter,
               mark);
    p.setFont(font(static_cast<int>(band * 0.12), false));
    p.drawText(QRectF(26 + emblem, band * 0.40, w, band * 0.18), Qt::AlignLeft | Qt::AlignVCenter,
               subtitle);

    QColor foot = kAqua;
    foot.setAlpha(150);
    p.fillPath(wave(0, w, h - 10, 2.5, w / 4.0, 0.2, h), foot);
    return image;
}

// The toolbar buttons' star: blue at rest, gold under the pointer.
QImage star(const QColor& fill, const QColor& rim) {
    QImage image = canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Even points are the tips and odd ones the notches, 36 degrees apart beginning straight
        // up. The centre sits at y = 12.5 since a five-pointed star reaches less far down than up:
        // the top tip is at 1.5, the lower two at about 21.4.
        const double radius = i % 2 == 0 ? 11.0 : 4.6;
        const double angle = -kPi / 2 + i * kPi / 5;
        points << QPointF(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
    }
    QRadialGradient glow(QPointF(10, 9), 12);
    glow.setColorAt(0, fill.lighter(160));
    glow.setColorAt(1, fill);
    p.setBrush(glow);
    p.setPen(QPen(rim, 1.2));
    p.drawPolygon(points);
    return image;
}

// A small page with a wave: the links bar's buttons.
QImage linkPage() {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 1));
    p.setBrush(kFoam);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.fillPath(wave(3, 13, 10, 1.2, 5, 0.3, 14), kTeal);
    p.setPen(QPen(kOcean, 1));
    p.drawLine(QPointF(5, 5), QPointF(11, 5));
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    return image;
}

}  // namespace

// The update wizard's side picture: the sea rising up a tall panel, the emblem above it.
QImage wizardSide() {
    QImage image = canvas(164, 314);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 314);
    sky.setColorAt(0, kFoam);
    sky.setColorAt(0.5, kAqua);
    sky.setColorAt(1, kOcean);
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p, QRectF(42, 40, 80, 80), 1.7);
    QColor tealSoft = kTeal;
    tealSoft.setAlpha(210);
    p.fillPath(wave(0, 164, 200, 7, 80, 0.3, 314), tealSoft);
    p.fillPath(wave(0, 164, 236, 6, 64, 1.9, 314), kOcean);
    p.fillPath(wave(0, 164, 270, 5, 52, 3.0, 314), kNavy);
    p.setPen(QPen(kFoam, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crest(0, 164, 200, 7, 80, 0.3));
    p.setPen(kFoam);
    // The lettering starts at 282, under the navy crest's lowest point at 275, so the foam letters
    // have a dark ground along the whole width.
    p.setFont(font(15, true));
    p.drawText(QRectF(0, 282, 164, 24), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("AutoUpdate"));
    return image;
}

int main(int argc, char** argv) {
    // Has to happen before the application object is built, which reads the variable. Offscreen
    // lets the tool draw on a machine without a display; a platform already set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TW_RESOURCES_DIR);
    const QString lib = root + QStringLiteral("/library/");
    const QString browser = root + QStringLiteral("/browser/");
    // mkpath creates missing parents and is content with an existing folder. A folder that cannot
    // be made shows up later as failed saves.
    QDir().mkpath(lib);
    QDir().mkpath(browser);
    const QString update = root + QStringLiteral("/update/");
    QDir().mkpath(update);

    bool ok = true;
    // With &= each save runs even after an earlier failure, so one run reports every picture that
    // fails; && would skip the rest after the first.
    ok &= save(splash(), lib + QStringLiteral("rid_splash.png"), "PNG");
    ok &= save(icon(64), lib + QStringLiteral("rid_icon.png"), "PNG");
    ok &= save(welcome().convertToFormat(QImage::Format_RGB32), lib + QStringLiteral("gohome.jpg"),
               "JPEG", 90);
    ok &= saveGif(makerLogo(), lib + QStringLiteral("hvnlogo.gif"));
    // The small pictures sit on the light page colour of the library's pages.
    ok &= saveGif(errorMark(), lib + QStringLiteral("error.gif"));
    // Like the error mark, these have clear corners and so must fit the palette exactly, key
    // colour included. A 16 by 16 picture cannot exceed it, having 256 pixels in all; a larger or
    // richer drawing could make saveGif fail.
    ok &= saveGif(folder(false), lib + QStringLiteral("fold.gif"));
    ok &= saveGif(folder(true), lib + QStringLiteral("open.gif"));
    ok &= saveGif(dropBullet(), lib + QStringLiteral("list.gif"));
    ok &= save(sidePanelTile().convertToFormat(QImage::Format_RGB32),
               lib + QStringLiteral("rid_wilogo.jpg"), "JPEG", 90);
    ok &= save(aboutBackground(400, 300, 110, QStringLiteral("Tidewake III"),
                               QStringLiteral("Internet Browser"))
                   .convertToFormat(QImage::Format_RGB32),
               lib + QStringLiteral("rid_tw2k.jpg"), "JPEG", 90);
    ok &= save(aboutBackground(360, 240, 90, QStringLiteral("Tidewake III"),
                               QStringLiteral("Component library"))
                   .convertToFormat(QImage::Format_RGB32),
               lib + QStringLiteral("rid_twdll.jpg"), "JPEG", 90);

    ok &= save(downloadStrip(), browser + QStringLiteral("rid_download.png"), "PNG");
    ok &= save(logoStrip(), browser + QStringLiteral("rid_normal.png"), "PNG");
    ok &= save(busyStrip(), browser + QStringLiteral("rid_busy.png"), "PNG");
    ok &= save(iconListStrip(), browser + QStringLiteral("rid_menuimage.png"), "PNG");
    ok &= save(marble(), browser + QStringLiteral("rid_starmarble.png"), "PNG");
    ok &= save(icon(64), browser + QStringLiteral("icon.png"), "PNG");
    ok &= save(star(kOcean, kNavy), browser + QStringLiteral("rid_starblue.png"), "PNG");
    ok &= save(star(QColor(0xe9, 0xb9, 0x3a), QColor(0x8a, 0x5a, 0x10)),
               browser + QStringLiteral("rid_stargold.png"), "PNG");
    ok &= save(linkPage(), browser + QStringLiteral("rid_history.png"), "PNG");
    ok &= save(artwork::messagePicture(), browser + QStringLiteral("rid_icq.png"), "PNG");
    // The first four must match the names languageFlag compares with; "other" matches none and
    // gets the globe. The name also becomes part of the file name.
    for (const char* language : {"english", "greek", "french", "german", "other"}) {
        ok &=
            save(artwork::languageFlag(QString::fromLatin1(language)),
                 browser + QStringLiteral("rid_%1.png").arg(QString::fromLatin1(language)), "PNG");
    }

    ok &= save(wizardSide(), update + QStringLiteral("rid_bitmap.png"), "PNG");
    ok &= save(icon(64), update + QStringLiteral("rid_icon.png"), "PNG");
    ok &= save(errorMark().scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation),
               update + QStringLiteral("rid_error.png"), "PNG");

    // The desktop's icon theme: the emblem drawn afresh at each usual size, never scaled.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = root + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(size);
        QDir().mkpath(dir);
        ok &= save(icon(size), dir + QStringLiteral("tidewake.png"), "PNG");
    }
    return ok ? 0 : 1;
}
