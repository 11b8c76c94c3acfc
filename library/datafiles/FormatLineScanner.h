#pragma once
// Finds the "format=" line of a data file: the first of its first 16 lines that, trimmed
// and in lower case, begins with "format=". A line ends at CR LF or at a lone CR, never at
// a lone LF.
#include <QString>
#include <optional>

class QIODevice;

namespace tw::library {

class FormatLineScanner {
public:
    static constexpr int kLinesScanned = 16;

    // The text after "format=", trimmed and in lower case, or nothing when none of the
    // first 16 lines is a "format=" line. Reads from the device's current position; a read
    // error sets `failed`.
    static std::optional<QString> scan(QIODevice& device, bool* failed = nullptr);
    // Whether the text is "qdf" followed by exactly one digit 1 to 9.
    static bool isDefaultFileType(const QString& text);
};

}  // namespace tw::library
