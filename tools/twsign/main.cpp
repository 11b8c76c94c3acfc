// twsign: makes the maker's update signing key, signs update manifests with it, and makes
// the release bundle an update server serves.
//   twsign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   twsign sign SECRET_KEY_FILE MANIFEST SETUP_PROGRAM
//   twsign bundle SECRET_KEY_FILE VERSION PROGRAM_FOLDER OUT_FOLDER [SERIAL]
// "sign" writes the setup program's crc, sha256 and the release serial into the manifest's
// [setup] section, sets its size and signs the whole manifest. "bundle" makes a setup program
// that carries the programs of PROGRAM_FOLDER as VERSION, and the signed updchk.qdf for it,
// both in OUT_FOLDER, to be served as the server's /browser/ folder. The public key
// (hexadecimal) is the build setting TW_UPDATE_PUBLIC_KEY of the programs that are to accept
// the signature.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "setup/Installer.h"
#include "setup/SetupPayload.h"
#include "setup/SetupRelease.h"
#include "update/ComponentVersion.h"
#include "update/ManifestSigner.h"
#include "update/ReleaseManifest.h"
#include "update/SetupSignature.h"
#include "update/UpdateManifest.h"
#include "update/UpdateSettings.h"

namespace {

int fail(const QString& why) {
    QTextStream(stderr) << "twsign: " << why << "\n";
    return 1;
}

// A new file only, created with its final mode: a secret key is never readable by others,
// not even for a moment, and an existing key is never overwritten.
bool writeKey(const QString& path, const QByteArray& key, mode_t mode) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    const QByteArray text = key.toHex() + "\n";
    const bool ok =
        ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size() &&
        ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

QByteArray readSecretKey(const QString& path) {
    QFile keyFile(path);
    if (!keyFile.open(QIODevice::ReadOnly)) return QByteArray();
    return QByteArray::fromHex(keyFile.readAll().trimmed());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

int keygen(const QStringList& args) {
    QByteArray publicKey, secretKey;
    tw::update::SetupSignature::generateKeyPair(publicKey, secretKey);
    if (secretKey.isEmpty()) return fail(QStringLiteral("no key could be made"));
    if (!writeKey(args[1], secretKey, 0600)) {
        return fail(QStringLiteral("cannot create %1 (it must not exist yet)").arg(args[1]));
    }
    if (!writeKey(args[2], publicKey, 0644)) {
        return fail(QStringLiteral("cannot create %1 (it must not exist yet)").arg(args[2]));
    }
    QTextStream(stdout) << publicKey.toHex() << "\n";
    return 0;
}

int sign(const QStringList& args) {
    const QByteArray secretKey = readSecretKey(args[1]);
    if (secretKey.isEmpty()) return fail(QStringLiteral("cannot read ") + args[1]);
    QFile manifestFile(args[2]);
    if (!manifestFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + args[2]);
    QString error;
    const QByteArray signedManifest =
        tw::update::ManifestSigner::sign(manifestFile.readAll(), args[3], secretKey, &error);
    manifestFile.close();
    if (signedManifest.isEmpty()) return fail(error);
    if (!writeFile(args[2], signedManifest)) return fail(QStringLiteral("cannot write ") + args[2]);
    return 0;
}

int bundle(const QStringList& args) {
    using tw::setup::Installer;
    const QByteArray secretKey = readSecretKey(args[1]);
    if (secretKey.isEmpty()) return fail(QStringLiteral("cannot read ") + args[1]);
    const QString version = args[2].trimmed();
    if (tw::update::ComponentVersion::normalize(version) == QLatin1String("0")) {
        return fail(QStringLiteral("%1 is no version such as 3.01.0000").arg(version));
    }
    const QString programs = QDir(args[3]).absolutePath();
    const QString outDir = QDir(args[4]).absolutePath();
    qint64 serial = QDateTime::currentSecsSinceEpoch();
    if (args.size() > 5) {
        serial = tw::update::UpdateManifest::serialOf(args[5]);
        if (serial <= 0) return fail(QStringLiteral("%1 is no release serial").arg(args[5]));
    }
    QStringList missing;
    const QStringList files = Installer(programs, programs).deliverables(&missing);
    if (!missing.isEmpty()) {
        return fail(QStringLiteral("%1 lacks %2").arg(programs, missing.join(QLatin1String(", "))));
    }
    if (!QDir().mkpath(outDir)) return fail(QStringLiteral("cannot create ") + outDir);

    tw::setup::SetupRelease release;
    release.serial = serial;
    release.versions = {{QStringLiteral("tidewake"), version},
                        {QStringLiteral("tw30plus"), Installer::libVersion()}};
    const QString setupName = QStringLiteral("twsetup-%1.run").arg(version);
    const QString setupPath = outDir + QLatin1Char('/') + setupName;
    QString error;
    if (!tw::setup::SetupPayload::write(programs + QStringLiteral("/twsetup"), programs, files,
                                        release.toText(), setupPath, &error)) {
        return fail(error);
    }
    const QString url = tw::update::ReleaseManifest::setupUrlBeside(
        tw::update::UpdateSettings::manifestUrl(), setupName);
    const QByteArray manifest =
        tw::update::ManifestSigner::sign(tw::update::ReleaseManifest::make(url, release.versions),
                                         setupPath, secretKey, &error, serial);
    if (manifest.isEmpty()) return fail(error);
    const QString manifestPath = outDir + QStringLiteral("/updchk.qdf");
    if (!writeFile(manifestPath, manifest))
        return fail(QStringLiteral("cannot write ") + manifestPath);
    QTextStream(stdout) << setupPath << "\n"
                        << manifestPath << "\n"
                        << "setup url " << url << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("keygen")) return keygen(args);
    if (args.size() == 4 && args[0] == QLatin1String("sign")) return sign(args);
    if ((args.size() == 5 || args.size() == 6) && args[0] == QLatin1String("bundle"))
        return bundle(args);
    return fail(
        QStringLiteral("usage: twsign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE | "
                       "twsign sign SECRET_KEY_FILE MANIFEST SETUP_PROGRAM | "
                       "twsign bundle SECRET_KEY_FILE VERSION PROGRAM_FOLDER OUT_FOLDER [SERIAL]"));
}
