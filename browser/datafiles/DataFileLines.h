#pragma once
// The lines of a bookmark or links file. A line ends at CR LF or at a lone CR, never at a
// lone LF: a lone LF belongs to the value (that is how a comment keeps its line breaks).
// Lines come back without their blanks at either end.
#include <QByteArray>
#include <QByteArrayView>

namespace tw::browser {

class DataFileLines {
public:
    explicit DataFileLines(QByteArrayView bytes) : bytes_(bytes) {}
    // The next line; false at the end of the bytes.
    bool next(QByteArrayView& line);

    // True when the line starts with the four-character key (letter case ignored), e.g. "lev=".
    static bool hasKey(QByteArrayView line, const char (&key)[5]);
    // The file's bytes as UTF-8: bytes that are not valid UTF-8 come from older
    // installations and are read as Windows-1252.
    static QByteArray asUtf8(const QByteArray& bytes);

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

}  // namespace tw::browser
