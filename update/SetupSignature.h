#pragma once
// Proof that a setup program comes from the product's maker: an Ed25519 signature over the
// manifest's setup fields (address, CRC-32 and SHA-256 of the file), checked against the
// product's public key. The CRC only tells that a download arrived whole.
#include <QByteArray>
#include <QString>

namespace tw::update {

struct DownloadItem;

class SetupSignature {
public:
    // The bytes that are signed: the setup fields, each on a line of its own.
    static QByteArray signedText(const QString& url, const QString& crc, const QString& sha256);

    // SHA-256 of a whole file as 64 lower-case hexadecimal digits; "" when it cannot be read.
    static QString fileSha256(const QString& path);

    // Whether the entry's signature (hexadecimal) is the maker's over its setup fields.
    // `publicKeyHex` is 64 hexadecimal digits; anything else verifies nothing.
    static bool verify(const DownloadItem& setup, const QString& publicKeyHex);

    // Signs the setup fields with a 64-byte secret key; hexadecimal, "" on failure.
    static QString sign(const QString& url, const QString& crc, const QString& sha256,
                        const QByteArray& secretKey);

    // A fresh key pair (public 32 bytes, secret 64 bytes) for the signing tool and tests.
    static void generateKeyPair(QByteArray& publicKey, QByteArray& secretKey);
};

}  // namespace tw::update
