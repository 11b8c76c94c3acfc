/*
 * Hashes setup files and signs or verifies their manifest fields with libsodium. Signing and
 * verifying both build their message through signedText, so the two sides agree only as long as
 * that one function defines the bytes. Keys and signatures have their length checked before use,
 * because the library takes bare pointers and assumes fixed sizes.
 */
#include "update/SetupSignature.h"

#include <sodium.h>

#include <QFile>
#include <cctype>

#include "update/DownloadItem.h"

namespace tw::update {

namespace {

bool sodiumReady() {
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure. The result
    // is kept, so a failure lasts for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Exactly `size` bytes from hexadecimal text, or nothing.
QByteArray fromHex(const QString& hex, int size) {
    const QByteArray ascii = hex.trimmed().toLatin1();
    if (ascii.size() != size * 2) return QByteArray();
    for (char c : ascii) {
        // QByteArray::fromHex skips characters that are not hexadecimal, which would give fewer
        // bytes than the library reads, so such text is refused first.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return QByteArray();
    }
    return QByteArray::fromHex(ascii);
}

}  // namespace

QByteArray SetupSignature::signedText(const QString& url, const QString& crc,
                                      const QString& sha256) {
    // Trimming and fixed letter case let a manifest differ in these without breaking the
    // signature. Any change to this layout invalidates the signatures already made. The three
    // values go in with one arg call, because chained calls would take the "%2" in an address such
    // as "a%20b.exe" for a placeholder.
    return QStringLiteral("Tidewake setup\nurl=%1\ncrc=%2\nsha256=%3\n")
        .arg(url.trimmed(), crc.trimmed().toUpper(), sha256.trimmed().toLower())
        .toUtf8();
}

QString SetupSignature::fileSha256(const QString& path) {
    if (!sodiumReady()) return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0) return QString();
        // An empty file ends here at once and gets the hash of no bytes, not "".
        if (n == 0) break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(chunk.constData()),
                                  static_cast<unsigned long long>(n));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

bool SetupSignature::verify(const DownloadItem& setup, const QString& publicKeyHex) {
    if (!sodiumReady()) return false;
    const QByteArray key = fromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES);
    const QByteArray signature = fromHex(setup.signature, crypto_sign_BYTES);
    if (key.isEmpty() || signature.isEmpty()) return false;
    const QByteArray text = signedText(setup.url, setup.crc, setup.sha256);
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(text.constData()),
               static_cast<unsigned long long>(text.size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

QString SetupSignature::sign(const QString& url, const QString& crc, const QString& sha256,
                             const QByteArray& secretKey) {
    // The library reads the full key length from the pointer, so a shorter key would be read past
    // its end.
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES) return QString();
    const QByteArray text = signedText(url, crc, sha256);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr,
                         reinterpret_cast<const unsigned char*>(text.constData()),
                         static_cast<unsigned long long>(text.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toHex());
}

void SetupSignature::generateKeyPair(QByteArray& publicKey, QByteArray& secretKey) {
    // Both are emptied first, so empty arrays tell the caller that no pair was made.
    publicKey.clear();
    secretKey.clear();
    if (!sodiumReady()) return;
    publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
}

}  // namespace tw::update
