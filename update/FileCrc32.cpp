/*
 * Reads a file in 64 KB pieces, feeding each into a running zlib checksum, and formats the result
 * as fixed-width text for comparing with a manifest.
 */
#include "update/FileCrc32.h"

#include <zlib.h>

#include <QByteArray>
#include <QFile>

namespace tw::update {

std::optional<quint32> FileCrc32::of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A null buffer yields zlib's start value, so an empty file gives 00000000.
    uLong crc = crc32(0L, Z_NULL, 0);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), static_cast<uInt>(n));
    }
    return static_cast<quint32>(crc);
}

QString FileCrc32::text(quint32 crc) {
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace tw::update
