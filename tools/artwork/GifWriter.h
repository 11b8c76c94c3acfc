#pragma once
// Writes a QImage as a single-frame GIF89a. Qt reads GIF but cannot write it; the web
// pages of the library want real GIF pictures, so the artwork tool writes them itself.
#include <QImage>
#include <QString>

class GifWriter {
public:
    // Reduces the image to at most 256 colours and writes it. False when the file
    // cannot be written.
    static bool write(const QImage& image, const QString& path);
};
