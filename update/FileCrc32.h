#pragma once
// CRC-32 of a whole file as zlib computes it (reflected polynomial 0xEDB88320, start
// 0xFFFFFFFF, result inverted).
#include <QString>
#include <optional>

namespace tw::update {

class FileCrc32 {
public:
    // Nothing when the file cannot be read.
    static std::optional<quint32> of(const QString& path);
    // 8 upper-case hexadecimal digits, leading zeros kept.
    static QString text(quint32 crc);
};

}  // namespace tw::update
