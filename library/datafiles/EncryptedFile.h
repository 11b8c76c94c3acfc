#pragma once
// Encrypted copies of data files and decrypted working copies of encrypted ones. Both are
// new files under free names next to the original, readable by their owner only.
#include <QByteArray>
#include <QString>

namespace tw::library {

class EncryptedFile {
public:
    // Writes the envelope and the enciphered bytes of `filename` to
    // getUniqueFileName(filename, "s"); `filename` itself stays as it is. False (and
    // `filename` emptied) when the file cannot be read or is empty; false when the key is
    // not usable or writing fails, and then no encrypted file is left behind.
    static bool encryptToFile(const QString& key, QString& filename);
    // The same with the key kept in the envelope of `sealedFile`, which must carry the tag of
    // `filename`'s extension.
    static bool encryptToFileLike(const QString& sealedFile, QString& filename);
    // Deciphers everything after the 42-byte header of `filename` into
    // getUniqueFileName(filename without its last character, "d") and puts that name into
    // `filename`. The envelope is not checked here. On failure the partial copy is wiped.
    static bool decryptFromFile(const QString& key, QString& filename);
    static bool decryptFromFile(const QByteArray& key, QString& filename);

private:
    static bool encryptWithKey(const QByteArray& keyBytes, QString& filename);
    static constexpr int kNameAttempts = 16;
};

}  // namespace tw::library
