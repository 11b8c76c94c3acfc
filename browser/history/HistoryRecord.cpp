/*
 * Turns a history entry into its fixed 371-byte form and back. encode() fills the buffer with
 * spaces and then writes the fields at their offsets, while decode() is built from the same
 * single-field readers that scans can call on raw bytes. The free functions bring a URL into the
 * shape the file would give back, then fold its case, so that lookups and stored records compare
 * equal.
 */
#include "browser/history/HistoryRecord.h"

#include <QtEndian>
#include <cstring>

#include "platform/text/AnsiText.h"

namespace tw::browser {

const QByteArray HistoryRecord::kHeaderText =
    QByteArrayLiteral("Tidewake Browser History File version 1.00.00");

namespace {

void putField(char* out, const QString& text, int size) {
    // The copy relies on encodeAnsiFitting returning at most `size` bytes; a longer result would
    // run into the next field and make the padding length negative.
    const QByteArray bytes = platform::encodeAnsiFitting(text, size);
    std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
    std::memset(out + bytes.size(), ' ', static_cast<size_t>(size - bytes.size()));
}

// Leading and trailing spaces are single bytes in both encodings the file may hold, so they
// can go before decoding without moving a character boundary.
QString fieldText(const char* field, int size) {
    int begin = 0;
    int end = size;
    while (begin < end && field[begin] == ' ') ++begin;
    while (end > begin && field[end - 1] == ' ') --end;
    if (begin == end) return QString();
    return platform::decodeAnsi(QByteArray(field + begin, end - begin));
}

double getDouble(const char* at) {
    // Reading through an integer fixes the byte order whatever the host's, and neither step needs
    // an aligned address; lastVisit, at offset 359, is not aligned within the record.
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putDouble(char* at, double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, at);
}

}  // namespace

QByteArray HistoryRecord::encode() const {
    QByteArray out(kSize, ' ');
    char* p = out.data();
    putField(p, url, kUrlSize);
    putField(p + kTitleOffset, title, kTitleSize);
    putDouble(p + kFirstVisitOffset, firstVisit);
    putDouble(p + kLastVisitOffset, lastVisit);
    qToLittleEndian(visits, p + kVisitsOffset);
    return out;
}

HistoryRecord HistoryRecord::decode(const char* bytes) {
    HistoryRecord r;
    r.url = urlOf(bytes);
    r.title = titleOf(bytes);
    r.firstVisit = firstVisitOf(bytes);
    r.lastVisit = lastVisitOf(bytes);
    r.visits = visitsOf(bytes);
    return r;
}

QByteArray HistoryRecord::header() {
    // Title, times and visits keep their defaults, so the header has a blank title and zeros after
    // it.
    HistoryRecord r;
    r.url = QString::fromLatin1(kHeaderText);
    return r.encode();
}

QString HistoryRecord::urlOf(const char* bytes) { return fieldText(bytes, kUrlSize); }

QString HistoryRecord::titleOf(const char* bytes) {
    return fieldText(bytes + kTitleOffset, kTitleSize);
}

bool HistoryRecord::isBlank(const char* bytes) {
    for (int i = 0; i < kUrlSize; ++i) {
        if (bytes[i] != ' ') return false;
    }
    return true;
}

double HistoryRecord::lastVisitOf(const char* bytes) { return getDouble(bytes + kLastVisitOffset); }

double HistoryRecord::firstVisitOf(const char* bytes) {
    return getDouble(bytes + kFirstVisitOffset);
}

qint32 HistoryRecord::visitsOf(const char* bytes) {
    return qFromLittleEndian<qint32>(bytes + kVisitsOffset);
}

bool HistoryRecord::isHeader(const char* bytes) {
    // Just the header text's own bytes are compared, so the padding and the rest of the record do
    // not matter; the caller must supply at least that many bytes.
    return std::memcmp(bytes, kHeaderText.constData(), static_cast<size_t>(kHeaderText.size())) ==
           0;
}

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') ++begin;
    while (end > begin && text.at(end - 1) == u' ') --end;
    return text.mid(begin, end - begin);
}

QString storedUrlForm(const QString& url) {
    const QByteArray bytes = platform::encodeAnsiFitting(trimSpaces(url), HistoryRecord::kUrlSize);
    // A cut at 255 bytes can leave a space at the end, which urlOf() would drop on reading, hence
    // the second trim.
    return trimSpaces(platform::decodeAnsi(bytes));
}

QString historyUrlKey(const QString& storedUrl) { return storedUrl.toCaseFolded(); }

}  // namespace tw::browser
