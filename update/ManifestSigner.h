#pragma once
// Signs an update manifest for publication: writes the setup program's CRC-32 and SHA-256
// and the release serial into the "setup" section, sets "size" to the manifest's own final
// length, and then signs the whole manifest with the maker's Ed25519 key.
#include <QByteArray>
#include <QString>

namespace tw::update {

class ManifestSigner {
public:
    // The signed manifest, or "" with `error` set when the manifest names no usable setup
    // address or the setup file cannot be read. `serial` (above 0) is written as the
    // release serial; otherwise the manifest keeps its own, or gets the time of signing in
    // seconds when it has none, so every later release has a greater one.
    static QByteArray sign(const QByteArray& manifest, const QString& setupPath,
                           const QByteArray& secretKey, QString* error = nullptr,
                           qint64 serial = 0);

    // The manifest with `key` of `section` set to `value`: the first such line is replaced,
    // or a line is added at the end of the section (a missing section is added at the end).
    static QByteArray withValue(const QByteArray& manifest, const QString& section,
                                const QString& key, const QString& value);
};

}  // namespace tw::update
