/*
 * Hashes files and makes and checks Ed25519 signatures with libsodium. sign() and verify() both
 * take their message from signedText(), the manifest with the signature's value cut out, so they
 * agree only while every other byte stays the same. Each function that calls libsodium asks
 * sodiumReady() first and gives an empty or false result when it is not.
 */
#include "update/SetupSignature.h"

#include <sodium.h>

#include <QFile>
#include <QList>
#include <cctype>

namespace tw::update {

namespace {

bool sodiumReady() {
    // Runs once, on first use; sodium_init() gives 1 when already initialised, which counts as
    // ready, and a failure is remembered, not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Exactly `size` bytes from hexadecimal text, or nothing.
QByteArray fromHex(const QString& hex, int size) {
    const QByteArray ascii = hex.trimmed().toLatin1();
    if (ascii.size() != size * 2) return QByteArray();
    // QByteArray::fromHex() skips characters that are no hexadecimal digits, so without this loop
    // a text of the right length could give too few bytes.
    for (char c : ascii) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return QByteArray();
    }
    return QByteArray::fromHex(ascii);
}

}  // namespace

// Empties the one signature line and keeps the rest byte for byte: "[setup]\r\nsignature=ab\r\n"
// gives "[setup]\r\nsignature=\r\n", with "ab" in `signature`. The search ignores sections, letter
// case and blanks around the key.
std::optional<QByteArray> SetupSignature::signedText(const QByteArray& manifest,
                                                     QString* signature) {
    QList<QByteArray> lines = manifest.split('\n');
    qsizetype found = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf('=');
        if (eq < 0 || lines[i].left(eq).trimmed().toLower() != "signature") continue;
        // Two signature lines could show the reader one and the check the other.
        if (found >= 0) return std::nullopt;
        found = i;
    }
    if (found < 0) return std::nullopt;
    QByteArray& line = lines[found];
    const qsizetype eq = line.indexOf('=');
    // Splitting at "\n" leaves the "\r" on the line; it belongs to the signed text but not to the
    // signature.
    const bool cr = line.endsWith('\r');
    if (signature) {
        *signature =
            QString::fromLatin1(line.mid(eq + 1, line.size() - eq - 1 - (cr ? 1 : 0))).trimmed();
    }
    line = line.left(eq + 1) + (cr ? "\r" : "");
    return lines.join('\n');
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
        // A read error midway gives "" rather than the hash of the part read so far.
        if (n < 0) return QString();
        if (n == 0) break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(chunk.constData()),
                                  static_cast<unsigned long long>(n));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

bool SetupSignature::verify(const QByteArray& manifest, const QString& publicKeyHex) {
    if (!sodiumReady()) return false;
    QString signatureHex;
    const auto text = signedText(manifest, &signatureHex);
    if (!text) return false;
    const QByteArray key = fromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES);
    const QByteArray signature = fromHex(signatureHex, crypto_sign_BYTES);
    // libsodium takes no lengths for key and signature and reads fixed sizes, so anything shorter
    // must stop here.
    if (key.isEmpty() || signature.isEmpty()) return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(text->constData()),
               static_cast<unsigned long long>(text->size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

QString SetupSignature::sign(const QByteArray& manifest, const QByteArray& secretKey) {
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES) return QString();
    // The value now in the signature line does not matter: a filler or an old signature leads to
    // the same message.
    const auto text = signedText(manifest);
    if (!text) return QString();
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr,
                         reinterpret_cast<const unsigned char*>(text->constData()),
                         static_cast<unsigned long long>(text->size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toHex());
}

void SetupSignature::generateKeyPair(QByteArray& publicKey, QByteArray& secretKey) {
    // Both stay empty when libsodium cannot start, which is how the caller learns that no key was
    // made.
    publicKey.clear();
    secretKey.clear();
    if (!sodiumReady()) return;
    // crypto_sign_keypair() writes straight into these buffers, so they need their full size
    // beforehand.
    publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
}

}  // namespace tw::update
