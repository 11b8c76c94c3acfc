#include "library/datafiles/EncryptedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

#include "library/datafiles/EnvelopeCipher.h"
#include "library/datafiles/FileExtension.h"
#include "library/datafiles/FileProbe.h"
#include "library/datafiles/FileWiper.h"
#include "library/datafiles/UniqueFileName.h"
#include "platform/files/ExclusiveRename.h"
#include "platform/text/AnsiText.h"

namespace tw::library {

using tw::platform::ExclusiveRename;

namespace {

// Copies `in` to `out` in chunks, enciphering each with the key running on over the stream.
bool transform(QFile& in, QFileDevice& out, const QByteArray& key) {
    qint64 position = 0;
    for (;;) {
        QByteArray chunk = in.read(EnvelopeCipher::kChunkLength);
        if (chunk.isEmpty()) return in.error() == QFileDevice::NoError;
        EnvelopeCipher::apply(chunk, key, position);
        position += chunk.size();
        if (out.write(chunk) != chunk.size()) return false;
    }
}

bool flushToDisk(QFileDevice& out) { return out.flush() && ::fdatasync(out.handle()) == 0; }

}  // namespace

bool EncryptedFile::encryptToFile(const QString& key, QString& filename) {
    return encryptWithKey(EnvelopeCipher::keyBytes(key), filename);
}

bool EncryptedFile::encryptToFileLike(const QString& sealedFile, QString& filename) {
    QFile sealed(sealedFile);
    if (!sealed.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = sealed.read(EnvelopeCipher::kHeaderLength);
    sealed.close();
    if (header.size() != EnvelopeCipher::kHeaderLength ||
        header.left(EnvelopeCipher::kTagLength) !=
            EnvelopeCipher::tagFor(FileExtension::getExtension(filename))) {
        return false;
    }
    return encryptWithKey(EnvelopeCipher::keyFromField(header.mid(EnvelopeCipher::kTagLength)),
                          filename);
}

bool EncryptedFile::encryptWithKey(const QByteArray& keyBytes, QString& filename) {
    qint32 ercd = 0;
    if (!FileProbe::probeFile(filename, ercd) || ercd == -1) {
        filename.clear();
        return false;
    }
    const QString extension = FileExtension::getExtension(filename);
    if (!EnvelopeCipher::isUsableKey(keyBytes)) return false;

    QFile in(filename);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // Written under a temporary name in the same folder and named only when whole, so no
    // half-written encrypted file ever carries the name. QTemporaryFile makes it 0600.
    QTemporaryFile out(QFileInfo(filename).absolutePath() + QStringLiteral("/.twenc_XXXXXX"));
    if (!out.open()) return false;
    const QByteArray header =
        EnvelopeCipher::tagFor(extension) + EnvelopeCipher::keyFieldFor(keyBytes);
    if (out.write(header) != header.size() || !transform(in, out, keyBytes) || !flushToDisk(out)) {
        return false;
    }
    in.close();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString target = UniqueFileName::getUniqueFileName(filename, QStringLiteral("s"));
        if (target.isEmpty()) return false;
        switch (ExclusiveRename::rename(out.fileName(), target)) {
            case ExclusiveRename::Done:
                out.setAutoRemove(false);
                return true;
            case ExclusiveRename::NameTaken:
                continue;  // another writer took the name just now: the next free one
            case ExclusiveRename::Failed:
                return false;
        }
    }
    return false;
}

bool EncryptedFile::decryptFromFile(const QString& key, QString& filename) {
    return decryptFromFile(tw::platform::encodeAnsi(key), filename);
}

bool EncryptedFile::decryptFromFile(const QByteArray& key, QString& filename) {
    if (filename.isEmpty()) return false;
    const QByteArray keyBytes = EnvelopeCipher::trimBlanks(key);
    if (keyBytes.isEmpty()) return false;
    qint32 ercd = 0;
    if (!FileProbe::probeFile(filename, ercd)) return false;
    QFile in(filename);
    if (!in.open(QIODevice::ReadOnly)) return false;
    in.seek(EnvelopeCipher::kHeaderLength);

    // The working copy holds the plain bytes: created new, for its owner only, and never
    // through a link or over a file that appeared under the name meanwhile.
    const QString plainName = filename.chopped(1);
    QString target;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        target = UniqueFileName::getUniqueFileName(plainName, QStringLiteral("d"));
        if (target.isEmpty()) return false;
        fd = ::open(QFile::encodeName(target).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        FileWiper::wipe(target);
        return false;
    }
    const bool written = transform(in, out, keyBytes) && out.flush();
    out.close();
    if (!written || out.error() != QFileDevice::NoError) {
        FileWiper::wipe(target);
        return false;
    }
    filename = target;
    return true;
}

}  // namespace tw::library
