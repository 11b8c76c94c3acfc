/*
 * Seals, unseals and checks files on disk with a plain XOR cipher, and records which files were
 * checked and wiped. A sealed file is a 42-byte header, ten bytes of type and 32 of ciphered key,
 * followed by the ciphered content. The check takes the key back out of that header, so it can
 * open a sealed file without being given one. Sealing and unsealing write a new file beside the
 * source, which stays in place.
 */
#include "tests/support/FakeLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace tw::test {

const QByteArray FakeLibrary::kFixedKey = "0123456789abcdefghijklmnopqrstuv";

namespace {
bool readFile(const QString& path, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return true;
}
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
// Looks at the first 16 lines and ignores case, so "Format=QDF3" gives "qdf3"; without such a line
// the result is empty.
QString formatIn(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size() && i < 16; ++i) {
        const QByteArray line = lines[i].trimmed().toLower();
        if (line.startsWith("format=")) return QString::fromLatin1(line.mid(7).trimmed());
    }
    return QString();
}
}  // namespace

// XOR undoes itself, so the same call ciphers and deciphers: 0x61 under key byte 0x30 gives 0xD1,
// and 0xD1 gives 0x61 again. The key repeats over the data and must not be empty unless the data
// is.
QByteArray FakeLibrary::cipher(const QByteArray& bytes, const QByteArray& key, qint64 start) {
    QByteArray out(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out[i] = static_cast<char>((static_cast<unsigned char>(bytes[i]) ^ 128) ^
                                   static_cast<unsigned char>(key[(start + i) % key.size()]));
    }
    return out;
}

QString FakeLibrary::getExtension(const QString& filename, bool file) {
    const qsizetype dot = filename.lastIndexOf('.');
    if (dot < 0) return file ? filename : QString();
    return file ? filename.left(dot).trimmed() : filename.mid(dot + 1).trimmed().toLower();
}

// For "links.qdf3" and "s" it tries links.qdf3s, then links0.qdf3s up to links31999.qdf3s; an
// empty result means that all were taken.
QString FakeLibrary::getUniqueFileName(const QString& filename, const QString& id) {
    QString candidate = filename + id;
    for (int n = 0; QFileInfo::exists(candidate); ++n) {
        if (n >= 32000) return QString();
        candidate =
            getExtension(filename, true) + QString::number(n) + '.' + getExtension(filename) + id;
    }
    return candidate;
}

bool FakeLibrary::encryptToFile(const QString& key, QString& filename) {
    QByteArray plain;
    if (!readFile(filename, plain) || plain.isEmpty()) {
        filename.clear();
        return false;
    }
    const QByteArray k = key.trimmed().toLatin1();
    const QString out = getUniqueFileName(filename, QStringLiteral("s"));
    // The type field is cut or padded to ten bytes, but the key field is only padded: a key over
    // 32 bytes would push the content past offset 42, where decryptFromFile starts reading.
    const QByteArray header =
        ("hvn" + getExtension(filename).toLatin1()).leftJustified(10, ' ', true) +
        cipher(k, kFixedKey).leftJustified(32, ' ');
    return writeFile(out, header + cipher(plain, k));
}

bool FakeLibrary::encryptToFileLike(const QString& sealedFile, QString& filename) {
    QByteArray sealed;
    if (!readFile(sealedFile, sealed) || sealed.size() < 42 ||
        sealed.left(10) != ("hvn" + getExtension(filename).toLatin1()).leftJustified(10, ' ', true))
        return false;
    const QByteArray field = sealed.mid(10, 32);
    // An ASCII key ciphers to bytes from 0x80 up, so trimming removes the padding and no key byte.
    return encryptToFile(QString::fromLatin1(cipher(field.left(field.trimmed().size()), kFixedKey)),
                         filename);
}

bool FakeLibrary::decryptFromFile(const QString& key, QString& filename) {
    QByteArray sealed;
    if (!readFile(filename, sealed)) return false;
    // The last letter gives way to "d": links.qdf3s becomes links.qdf3d.
    const QString out = getUniqueFileName(filename.left(filename.size() - 1), QStringLiteral("d"));
    if (!writeFile(out, cipher(sealed.mid(42), key.trimmed().toLatin1()))) return false;
    filename = out;
    return true;
}

bool FakeLibrary::isValidTWFile(QString& filename, QString* twType, qint32* ercd) {
    checked.append(filename);
    if (twType) twType->clear();
    QByteArray bytes;
    if (!readFile(filename, bytes) || bytes.isEmpty()) return false;
    QString ext = getExtension(filename);
    if (ext == "hvn") {
        const QString format = formatIn(bytes);
        if (format.size() != 4 || !format.startsWith("qdf") || format[3] < '1' || format[3] > '9')
            return false;
        if (twType) *twType = format;
        return true;
    }
    if (!ext.startsWith("qdf")) return false;
    QString copy;
    if (ext.endsWith('s')) {
        ext.chop(1);
        if (bytes.left(10) != ("hvn" + ext.toLatin1()).leftJustified(10, ' ', true)) {
            filename.clear();
            return false;
        }
        const QByteArray field = bytes.mid(10, 32);
        const QByteArray key = cipher(field.left(field.trimmed().size()), kFixedKey);
        if (!decryptFromFile(QString::fromLatin1(key), filename)) return false;
        // The caller's filename now names the plain copy; an ercd of -2 reports that.
        copy = filename;
        if (ercd) *ercd = -2;
        // Read again, because formatIn has to see the plain text.
        readFile(filename, bytes);
    } else if (ext.endsWith('d')) {
        ext.chop(1);
    }
    if (twType) *twType = ext;
    const bool ok = formatIn(bytes) == ext;
    if (!ok && !copy.isEmpty()) QFile::remove(copy);
    return ok;
}

bool FakeLibrary::wipe(const QString& filename) {
    // Noted before the delete, so a failed wipe is listed too.
    wiped.append(filename);
    return QFile::remove(filename);
}

}  // namespace tw::test
