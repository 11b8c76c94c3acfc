#pragma once
// The envelope of encrypted data files and its cipher. The file starts with a 42-byte
// header: a 10-byte tag ("hvn" + the plain extension, blank-padded) and a 32-byte key field
// (the user's key enciphered with the fixed key string, blank-padded); the plain file's
// bytes follow, enciphered with the user's key. Enciphering and deciphering are the same
// operation: byte i becomes (byte XOR 128) XOR key[i mod key length].
#include <QByteArray>
#include <QString>

namespace tw::library {

class EnvelopeCipher {
public:
    static constexpr int kTagLength = 10;
    static constexpr int kKeyFieldLength = 32;
    static constexpr int kHeaderLength = kTagLength + kKeyFieldLength;
    // The files are processed in chunks of this many bytes.
    static constexpr int kChunkLength = 128;

    // Enciphers or deciphers `data` in place; `position` is the place of data[0] in the
    // stream, so the key runs on from chunk to chunk. `key` must not be empty.
    static void apply(QByteArray& data, const QByteArray& key, qint64 position = 0);

    // "hvn" + extension, padded with blanks and cut to 10 bytes.
    static QByteArray tagFor(const QString& extension);
    // The user's key enciphered with the fixed key string, padded with blanks to 32 bytes.
    static QByteArray keyFieldFor(const QByteArray& key);
    // The key a field holds: as many bytes as the field has once blanks are removed from
    // both ends, counted from its first byte, deciphered with the fixed key string.
    static QByteArray keyFromField(const QByteArray& field);

    // The key as it is used: blanks removed from both ends, as UTF-8.
    static QByteArray keyBytes(const QString& key);
    // Whether a key can be stored and recovered: 1 to 32 bytes once trimmed, and its
    // enciphered form neither begins nor ends with a blank (that blank would be taken for
    // padding and the key could not be read back).
    static bool isUsableKey(const QByteArray& key);
    static bool isUsableKey(const QString& key) { return isUsableKey(keyBytes(key)); }

    static QByteArray fixedKeyString();
    static QByteArray trimBlanks(const QByteArray& bytes);
};

}  // namespace tw::library
