/*
 * Walks the bytes of a bookmark or links file, each call to next resuming where the last one
 * stopped and handing out a view into the caller's buffer, which must outlive it.
 */
#include "browser/datafiles/DataFileLines.h"

#include <cstring>

#include "platform/text/AnsiText.h"

namespace tw::browser {

bool DataFileLines::next(QByteArrayView& line) {
    const qsizetype size = bytes_.size();
    if (pos_ >= size) return false;
    const char* data = bytes_.data();
    const void* cr = std::memchr(data + pos_, '\r', static_cast<size_t>(size - pos_));
    qsizetype end = cr ? static_cast<const char*>(cr) - data : size;
    qsizetype start = pos_;
    pos_ = end + 1;
    // Takes at most one LF with the CR: "a\r\n\nb" gives "a", then "\nb".
    if (cr && pos_ < size && data[pos_] == '\n') ++pos_;
    while (start < end && data[start] == ' ') ++start;
    while (end > start && data[end - 1] == ' ') --end;
    line = QByteArrayView(data + start, end - start);
    return true;
}

bool DataFileLines::hasKey(QByteArrayView line, const char (&key)[5]) {
    // Guards the indexing below. Only the line's letters are folded, so a key must be given in
    // lower case.
    if (line.size() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != key[i]) return false;
    }
    return true;
}

QByteArray DataFileLines::asUtf8(const QByteArray& bytes) {
    if (bytes.isValidUtf8()) return bytes;
    return tw::platform::decodeAnsi(bytes).toUtf8();
}

}  // namespace tw::browser
