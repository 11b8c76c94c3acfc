/*
 * Reads data files through the library's check and replaces them whole on disk. Reading checks a
 * plain file in place, but an encrypted one through a claimed private copy, and hands back the
 * bytes in memory. The two encrypting writers differ only in the callback they pass to
 * writeSealed, which takes the text through a private file, reads the sealed result into memory,
 * clears up and ends in replaceFile. A temporary name stays claimed from its creation until its
 * file has been dealt with, so release comes last on each path.
 */
#include "browser/datafiles/DataFileAccess.h"

#include <QFile>
#include <QSaveFile>

#include "browser/datafiles/PathUtil.h"
#include "platform/files/TempFileClaims.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The error state is tested after the read because QFile::readAll returns whatever it got and has
// no other way to report a failure. An empty file counts as a success with empty bytes.
bool readAll(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool writePrivate(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The mode is narrowed while the file is still empty, before the first byte of content goes
    // in.
    file.setPermissions(kPrivate);
    // The flush pushes Qt's buffer out to the system, so a write that fails only then, as on a
    // full disk, still returns false.
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

DataFileAccess::DataFileAccess(TidewakeL& library, QString appPath)
    : library_(library), appPath_(std::move(appPath)) {}

QString DataFileAccess::createPrivateTempFile(const QString& folder, const QString& tag,
                                              const QString& extension) {
    // Another process may take the same free name between the look and the create.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = makeTempName(folder, tag, extension);
        // An empty name means that every number is taken, so further attempts would not help.
        if (name.isEmpty()) return QString();
        QFile file(name);
        // NewOnly joins the look and the create in one step: when another process got the name
        // first, the open fails and the loop asks for a new name. The caller takes over the claim
        // and must release it once the file is gone.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivate)) {
            // Another copy closing a window must not take it away while it is in use.
            tw::platform::TempFileClaims::claim(name);
            return name;
        }
    }
    return QString();
}

DataFileAccess::Checked DataFileAccess::readChecked(const QString& path, const QString& tag) const {
    Checked result;
    const QString extension = library_.getExtension(path);
    // The type must start with "qdf" and end with "s": "qdf3s" is treated as encrypted, "qdf3" as
    // plain.
    const bool encrypted =
        extension.startsWith(QLatin1String("qdf")) && extension.endsWith(QLatin1Char('s'));
    QString work = path;
    QString encryptedCopy;
    if (encrypted) {
        QByteArray sealed;
        if (!readAll(path, sealed) || sealed.isEmpty()) return result;
        encryptedCopy = createPrivateTempFile(appPath_, tag, extension);
        if (encryptedCopy.isEmpty() || !writePrivate(encryptedCopy, sealed)) {
            // A plain remove is enough here, since this copy has held only encrypted bytes.
            if (!encryptedCopy.isEmpty()) {
                QFile::remove(encryptedCopy);
                tw::platform::TempFileClaims::release(encryptedCopy);
            }
            return result;
        }
        work = encryptedCopy;
    }
    QString twType;
    qint32 ercd = 0;
    // After the check, an ercd of -2 marks work as the name of a decrypted copy, which the lines
    // below make private, read and wipe.
    result.valid = library_.isValidTWFile(work, &twType, &ercd);
    if (result.valid) {
        result.twType = twType;
        if (ercd == -2) QFile::setPermissions(work, kPrivate);
        // A failed read turns the result invalid and drops the partial bytes. twType may stay
        // filled, so callers go by valid alone.
        if (!readAll(work, result.bytes)) {
            result.valid = false;
            result.bytes.clear();
        }
    }
    // Comparing with path keeps the wipe away from the user's own file.
    if (ercd == -2 && !work.isEmpty() && work != path) library_.wipe(work);
    if (!encryptedCopy.isEmpty() && QFile::exists(encryptedCopy)) library_.wipe(encryptedCopy);
    if (!encryptedCopy.isEmpty()) tw::platform::TempFileClaims::release(encryptedCopy);
    return result;
}

bool DataFileAccess::replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // The new file would take the old one's mode, or the umask's; data files stay private.
    if (file.write(bytes) != bytes.size() || !file.setPermissions(kPrivate)) {
        // The error text is fetched before cancelWriting, which sets an error of its own. Until
        // commit succeeds, the old file at path is untouched.
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool DataFileAccess::writeEncrypted(const QByteArray& plain, const QString& extension,
                                    const QString& key, const QString& target,
                                    QString* error) const {
    return writeSealed(
        plain, extension, target,
        [&](QString& input) { return library_.encryptToFile(key, input); }, error);
}

// The target must still be the old encrypted file when the callback runs, because its key is taken
// from there. This holds because writeSealed replaces the target only after encrypting.
bool DataFileAccess::rewriteEncrypted(const QByteArray& plain, const QString& extension,
                                      const QString& target, QString* error) const {
    return writeSealed(
        plain, extension, target,
        [&](QString& input) { return library_.encryptToFileLike(target, input); }, error);
}

bool DataFileAccess::writeSealed(const QByteArray& plain, const QString& extension,
                                 const QString& target,
                                 const std::function<bool(QString& input)>& encrypt,
                                 QString* error) const {
    const QString plainTemp = createPrivateTempFile(appPath_, QStringLiteral("enc"), extension);
    if (plainTemp.isEmpty()) {
        if (error) *error = QStringLiteral("no free temporary file name");
        return false;
    }
    bool ok = writePrivate(plainTemp, plain);
    // The library writes its output under this name next to its input.
    const QString sealed = library_.getUniqueFileName(plainTemp, QStringLiteral("s"));
    if (ok) {
        // The callback takes its input by reference and could change it, so it gets a copy;
        // plainTemp must keep naming the file to wipe.
        QString input = plainTemp;
        ok = !sealed.isEmpty() && encrypt(input);
    }
    QByteArray bytes;
    // Output under 42 bytes counts as a failure even when the library reported success: 41 bytes
    // are refused, 42 accepted.
    if (ok) ok = readAll(sealed, bytes) && bytes.size() >= 42;
    if (!ok && error) *error = QStringLiteral("the file could not be encrypted");
    // The plain text is wiped on success and failure alike, before the target is touched. The
    // sealed file needs only a remove, as its bytes are already in memory.
    library_.wipe(plainTemp);
    tw::platform::TempFileClaims::release(plainTemp);
    if (!sealed.isEmpty()) QFile::remove(sealed);
    return ok && replaceFile(target, bytes, error);
}

}  // namespace tw::browser
