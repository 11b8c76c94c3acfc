// twsign: makes the maker's update signing key and signs update manifests with it.
//   twsign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   twsign sign SECRET_KEY_FILE MANIFEST SETUP_PROGRAM
// "sign" writes the setup program's crc, sha256 and signature into the manifest's [setup]
// section and sets its size. The public key (hexadecimal) is the build setting
// TW_UPDATE_PUBLIC_KEY of the programs that are to accept the signature.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "update/ManifestSigner.h"
#include "update/SetupSignature.h"

namespace {

int fail(const QString& why) {
    QTextStream(stderr) << "twsign: " << why << "\n";
    return 1;
}

bool writeKey(const QString& path, const QByteArray& key, QFileDevice::Permissions mode) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(key.toHex() + "\n");
    return file.commit() && QFile::setPermissions(path, mode);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("keygen")) {
        QByteArray publicKey, secretKey;
        tw::update::SetupSignature::generateKeyPair(publicKey, secretKey);
        if (secretKey.isEmpty()) return fail(QStringLiteral("no key could be made"));
        if (!writeKey(args[1], secretKey, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            !writeKey(args[2], publicKey,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther)) {
            return fail(QStringLiteral("cannot write the key files"));
        }
        QTextStream(stdout) << publicKey.toHex() << "\n";
        return 0;
    }
    if (args.size() == 4 && args[0] == QLatin1String("sign")) {
        QFile keyFile(args[1]);
        if (!keyFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + args[1]);
        const QByteArray secretKey = QByteArray::fromHex(keyFile.readAll().trimmed());
        QFile manifestFile(args[2]);
        if (!manifestFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + args[2]);
        QString error;
        const QByteArray signedManifest =
            tw::update::ManifestSigner::sign(manifestFile.readAll(), args[3], secretKey, &error);
        manifestFile.close();
        if (signedManifest.isEmpty()) return fail(error);
        QSaveFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(signedManifest) != signedManifest.size() ||
            !out.commit()) {
            return fail(QStringLiteral("cannot write ") + args[2]);
        }
        return 0;
    }
    return fail(
        QStringLiteral("usage: twsign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE | "
                       "twsign sign SECRET_KEY_FILE MANIFEST SETUP_PROGRAM"));
}
