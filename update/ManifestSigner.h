#pragma once
// Signs an update manifest for publication: writes the setup program's CRC-32, SHA-256 and
// the maker's Ed25519 signature into the "setup" section, and sets "size" to the
// manifest's own final length.
#include <QByteArray>
#include <QString>

namespace tw::update {

class ManifestSigner {
public:
    // The signed manifest, or "" with `error` set when the manifest names no usable setup
    // address or the setup file cannot be read.
    static QByteArray sign(const QByteArray& manifest, const QString& setupPath,
                           const QByteArray& secretKey, QString* error = nullptr);

    // The manifest with `key` of `section` set to `value`: the first such line is replaced,
    // or a line is added at the end of the section (a missing section is added at the end).
    static QByteArray withValue(const QByteArray& manifest, const QString& section,
                                const QString& key, const QString& value);
};

}  // namespace tw::update
