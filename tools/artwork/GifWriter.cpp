#include "GifWriter.h"

#include <QByteArray>
#include <QFile>

namespace {

void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

// Packs variable-width codes least significant bit first.
class BitPacker {
public:
    void put(int code, int width) {
        accumulator_ |= static_cast<quint32>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(static_cast<char>(accumulator_ & 0xff));
            accumulator_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish() {
        if (bits_ > 0) bytes_.append(static_cast<char>(accumulator_ & 0xff));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 accumulator_ = 0;
    int bits_ = 0;
};

// A colour none of the drawings uses, standing for "transparent" until the palette is made.
constexpr QRgb kKey = 0xffff00ff;

bool isClear(QRgb pixel) { return qAlpha(pixel) < 128; }

// Lays the picture onto the matte and paints its clear pixels in the key colour.
QImage flatten(const QImage& source, const QColor& matte, bool* anyClear) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage flat(argb.size(), QImage::Format_RGB32);
    *anyClear = false;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (isClear(p)) {
                *anyClear = true;
                flat.setPixel(x, y, kKey);
                continue;
            }
            const int a = qAlpha(p);
            const auto mix = [a](int fore, int back) {
                return (fore * a + back * (255 - a)) / 255;
            };
            flat.setPixel(x, y,
                          qRgb(mix(qRed(p), matte.red()), mix(qGreen(p), matte.green()),
                               mix(qBlue(p), matte.blue())));
        }
    }
    return flat;
}

// The palette index of the key colour, or -1 when the reduction merged it with a drawn
// colour (too many colours for an exact palette).
int keyIndex(const QImage& indexed, const QImage& flat) {
    int index = -1;
    for (int y = 0; y < flat.height() && index < 0; ++y) {
        for (int x = 0; x < flat.width() && index < 0; ++x) {
            if (flat.pixel(x, y) == kKey) index = indexed.pixelIndex(x, y);
        }
    }
    for (int y = 0; y < flat.height(); ++y) {
        for (int x = 0; x < flat.width(); ++x) {
            if ((flat.pixel(x, y) == kKey) != (indexed.pixelIndex(x, y) == index)) return -1;
        }
    }
    return index;
}

}  // namespace

bool GifWriter::write(const QImage& source, const QString& path, const QColor& matte) {
    bool anyClear = false;
    const QImage flat = source.hasAlphaChannel() ? flatten(source, matte, &anyClear) : source;
    const QImage image =
        (anyClear ? flat : source)
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (image.isNull()) return false;
    const int transparent = anyClear ? keyIndex(image, flat) : -1;
    if (anyClear && transparent < 0) return false;

    QByteArray out("GIF89a");
    putWord(out, image.width());
    putWord(out, image.height());
    // A global colour table of 256 entries (size field 7 -> 2^(7+1)).
    out.append(static_cast<char>(0xF7));
    out.append('\0');  // background colour index
    out.append('\0');  // no aspect ratio
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours.at(i) : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }

    if (transparent >= 0) {
        // Graphic control extension: no delay, one transparent palette entry.
        out.append("\x21\xF9\x04\x01", 4);
        putWord(out, 0);
        out.append(static_cast<char>(transparent));
        out.append('\0');
    }

    // Image descriptor: whole canvas, no local table, not interlaced.
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width());
    putWord(out, image.height());
    out.append('\0');

    // Image data: every pixel as a literal 9-bit code, with a clear code often enough
    // that the decoder's table never grows past 9-bit codes. Larger than real LZW, but
    // every decoder reads it.
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kWidth = 9;
    constexpr int kCodesPerClear = 250;
    out.append(static_cast<char>(kMinCodeSize));
    BitPacker packer;
    int sinceClear = kCodesPerClear;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear >= kCodesPerClear) {
                packer.put(kClear, kWidth);
                sinceClear = 0;
            }
            packer.put(line[x], kWidth);
            ++sinceClear;
        }
    }
    packer.put(kEnd, kWidth);
    const QByteArray data = packer.finish();
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const QByteArray block = data.mid(pos, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');  // end of image data
    out.append(';');   // trailer

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(out) == out.size();
}
