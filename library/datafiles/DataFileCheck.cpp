/*
 * Runs a file through checks that grow more costly: first the probe, whose code reaches the caller
 * through `ercd`, then the extension, then the content. An extension ending in "s" takes a detour
 * through the envelope, after which `filename` means the decrypted copy. All qdf kinds then meet
 * in one format scan at the end. From the moment a copy exists, each path that does not return
 * true must wipe it.
 */
#include "library/datafiles/DataFileCheck.h"

#include <QFile>
#include <optional>

#include "library/datafiles/EncryptedFile.h"
#include "library/datafiles/EnvelopeCipher.h"
#include "library/datafiles/FileExtension.h"
#include "library/datafiles/FileProbe.h"
#include "library/datafiles/FileWiper.h"
#include "library/datafiles/FormatLineScanner.h"

namespace tw::library {

namespace {

// The result of a run-time failure: everything emptied, the error number kept.
bool failWith(qint32 error, QString& filename, QString& type, qint32& code) {
    code = error;
    filename.clear();
    type.clear();
    return false;
}

}  // namespace

bool DataFileCheck::isValidTWFile(QString& filename, QString* twType, qint32* ercd) {
    QString localType;
    qint32 localCode = 0;
    // Bound to the caller's variables or to locals, so the code below writes both without testing
    // for null.
    QString& type = twType ? *twType : localType;
    qint32& code = ercd ? *ercd : localCode;

    type.clear();
    // An empty file passes the probe with code -1; it is refused here, with -1 left for the
    // caller.
    if (!FileProbe::probeFile(filename, code) || code == -1) return false;

    const QString extension = FileExtension::getExtension(filename);
    if (extension == QLatin1String("hvn")) {
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly)) {
            return failWith(FileProbe::kAccessError, filename, type, code);
        }
        bool failed = false;
        const std::optional<QString> format = FormatLineScanner::scan(file, &failed);
        if (failed) return failWith(FileProbe::kDeviceError, filename, type, code);
        if (!format || !FormatLineScanner::isDefaultFileType(*format)) return false;
        type = *format;
        return true;
    }
    if (!extension.startsWith(QLatin1String("qdf"))) return false;

    // For "qdf3s" and "qdf3d" alike this ends up as "qdf3"; a plain extension stays whole.
    QString expected = extension;
    QString workingCopy;
    if (extension.endsWith(QLatin1Char('s'))) {
        expected.chop(1);
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly)) {
            return failWith(FileProbe::kAccessError, filename, type, code);
        }
        const QByteArray tag = file.read(EnvelopeCipher::kTagLength);
        // The tag binds the file to its extension: a qdf3 envelope renamed to .qdf4s carries
        // "hvnqdf3" and fails here. A file shorter than the tag fails too, since tagFor gives 10
        // bytes whatever the extension.
        if (tag != EnvelopeCipher::tagFor(expected)) {
            filename.clear();
            return false;
        }
        // The key is recovered from the file itself; the user is never asked.
        const QByteArray field = file.read(EnvelopeCipher::kKeyFieldLength);
        file.close();
        if (!EncryptedFile::decryptFromFile(EnvelopeCipher::keyFromField(field), filename)) {
            return false;
        }
        // Kept apart from `filename` because failWith empties that one; a non-empty value means
        // there is a copy to wipe. For the same reason the wipes below come before failWith.
        workingCopy = filename;
        code = -2;
    } else if (extension.endsWith(QLatin1Char('d'))) {
        expected.chop(1);
    }

    // The block below ends the life of the QFile, so the file is closed before the last wipe.
    bool result = false;
    {
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly)) {
            if (!workingCopy.isEmpty()) FileWiper::wipe(workingCopy);
            return failWith(FileProbe::kAccessError, filename, type, code);
        }
        bool failed = false;
        const std::optional<QString> format = FormatLineScanner::scan(file, &failed);
        if (failed) {
            if (!workingCopy.isEmpty()) FileWiper::wipe(workingCopy);
            return failWith(FileProbe::kDeviceError, filename, type, code);
        }
        if (format) {
            // Set as soon as there is a format line, even one naming another type, so only the
            // return value tells whether the file is valid.
            type = expected;
            result = *format == expected;
        }
    }
    // A copy that is no data file is of no use to the caller; it holds deciphered bytes.
    if (!result && !workingCopy.isEmpty()) FileWiper::wipe(workingCopy);
    return result;
}

}  // namespace tw::library
