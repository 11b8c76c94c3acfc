#include "platform/text/AnsiText.h"

#include <array>

namespace tw::platform {

namespace {

// Windows-1252 in the range 0x80..0x9F; the five unassigned bytes keep their own code
// point, as the system's converter maps them.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (n - i < length) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

QString decodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

}  // namespace

QString decodeAnsi(const QByteArray& bytes) {
    // A leading byte-order mark is dropped, as fromUtf8 does.
    if (isValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return decodeCp1252(bytes);
}

QByteArray encodeAnsi(const QString& text) { return text.toUtf8(); }

QByteArray encodeAnsiFitting(const QString& text, int maxBytes) {
    QByteArray result;
    if (maxBytes <= 0) return result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // One character: a surrogate pair stays together.
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            length = 2;
        }
        const QByteArray piece = text.mid(i, length).toUtf8();
        if (result.size() + piece.size() > maxBytes) break;
        result.append(piece);
        i += length;
    }
    return result;
}

}  // namespace tw::platform
