#pragma once
// Writes a QImage as a single-frame GIF89a. Qt reads GIF but cannot write it; the web
// pages of the library want real GIF pictures, so the artwork tool writes them itself.
#include <QColor>
#include <QImage>
#include <QString>

class GifWriter {
public:
    // Reduces the image to at most 256 colours and writes it. Pixels less than half
    // opaque become the GIF's transparent colour; the others are laid onto `matte`, the
    // colour of the page the picture is meant for, so smoothed edges blend in there.
    // False when the file cannot be written, or when a picture with transparent pixels
    // has more colours than a palette can hold exactly.
    static bool write(const QImage& image, const QString& path, const QColor& matte = Qt::white);
};
