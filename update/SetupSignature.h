#pragma once
// Proof that an update manifest comes from the product's maker: an Ed25519 signature over the
// whole manifest (every version, the release serial, the setup program's address, size,
// CRC-32 and SHA-256), checked against the product's public key. It sits in the manifest's
// one "signature" line, whose value alone the signature does not cover. The CRC only tells
// that a download arrived whole.
#include <QByteArray>
#include <QString>
#include <optional>

namespace tw::update {

class SetupSignature {
public:
    // The bytes that are signed: the manifest with its signature's value left out. Nothing
    // when the manifest has no "signature" line or more than one; `signature` receives the
    // value.
    static std::optional<QByteArray> signedText(const QByteArray& manifest,
                                                QString* signature = nullptr);

    // SHA-256 of a whole file as 64 lower-case hexadecimal digits; "" when it cannot be read.
    static QString fileSha256(const QString& path);

    // Whether the manifest carries the maker's signature over itself. `publicKeyHex` is 64
    // hexadecimal digits; anything else verifies nothing.
    static bool verify(const QByteArray& manifest, const QString& publicKeyHex);

    // Signs the manifest (its signature line's value left out) with a 64-byte secret key;
    // hexadecimal, "" on failure.
    static QString sign(const QByteArray& manifest, const QByteArray& secretKey);
    // The length of a signature in hexadecimal.
    static constexpr int kHexLength = 128;

    // A fresh key pair (public 32 bytes, secret 64 bytes) for the signing tool and tests.
    static void generateKeyPair(QByteArray& publicKey, QByteArray& secretKey);
};

}  // namespace tw::update
