/*
 * Builds and reads the two header fields and runs the cipher over both the stored key and the
 * file's bytes. When encrypting, a key goes through keyBytes, then isUsableKey, then keyFieldFor;
 * keyFromField is the way back. That round trip works only for keys isUsableKey accepts, so the
 * check has to come first.
 */
#include "library/datafiles/EnvelopeCipher.h"

#include <string>

#include "BuildSettings.h"
#include "platform/text/AnsiText.h"

namespace tw::library {

static_assert(std::char_traits<char>::length(tw::build::envelopeKey) ==
                  EnvelopeCipher::kKeyFieldLength,
              "the fixed key string has 32 characters");

void EnvelopeCipher::apply(QByteArray& data, const QByteArray& key, qint64 position) {
    const qint64 length = key.size();
    if (length == 0) return;
    char* p = data.data();
    // With a 5-byte key, a chunk starting at position 128 begins at key byte 3.
    qint64 k = position % length;
    for (qsizetype i = 0; i < data.size(); ++i) {
        // With key byte 0x6B, 0x41 becomes 0xAA, and 0xAA becomes 0x41 again.
        p[i] = static_cast<char>(static_cast<unsigned char>(p[i]) ^ 0x80u ^
                                 static_cast<unsigned char>(key.at(k)));
        if (++k == length) k = 0;
    }
}

QByteArray EnvelopeCipher::tagFor(const QString& extension) {
    QByteArray tag = "hvn" + tw::platform::encodeAnsi(extension);
    if (tag.size() < kTagLength) tag.append(kTagLength - tag.size(), ' ');
    return tag.left(kTagLength);
}

QByteArray EnvelopeCipher::keyFieldFor(const QByteArray& key) {
    QByteArray field = key.left(kKeyFieldLength);
    // Enciphered before padding, so the padding stays plain blanks that keyFromField can recognise
    // and drop.
    apply(field, fixedKeyString());
    if (field.size() < kKeyFieldLength) field.append(kKeyFieldLength - field.size(), ' ');
    return field;
}

QByteArray EnvelopeCipher::keyFromField(const QByteArray& field) {
    // A 5-byte key is followed by 27 blanks, so 5 bytes are taken. A field of blanks alone gives
    // an empty key, which decryptFromFile refuses.
    QByteArray key = field.left(trimBlanks(field).size());
    apply(key, fixedKeyString());
    return key;
}

QByteArray EnvelopeCipher::keyBytes(const QString& key) {
    return trimBlanks(tw::platform::encodeAnsi(key));
}

bool EnvelopeCipher::isUsableKey(const QByteArray& key) {
    if (key.isEmpty() || key.size() > kKeyFieldLength) return false;
    if (trimBlanks(key).size() != key.size()) return false;
    QByteArray field = key;
    apply(field, fixedKeyString());
    return field.front() != ' ' && field.back() != ' ';
}

QByteArray EnvelopeCipher::fixedKeyString() { return QByteArray(tw::build::envelopeKey); }

QByteArray EnvelopeCipher::trimBlanks(const QByteArray& bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && bytes.at(begin) == ' ') ++begin;
    while (end > begin && bytes.at(end - 1) == ' ') --end;
    return bytes.mid(begin, end - begin);
}

}  // namespace tw::library
