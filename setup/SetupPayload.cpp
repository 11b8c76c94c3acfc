/*
 * Packs program files behind an executable and reads them back out of it. The payload is a count
 * followed by entries of name, mode, unpacked length and zlib data, the first of them holding the
 * release text. A trailer at the very end gives the payload's size and checksum, so read() works
 * backwards from the end of the file. write() and read() have to agree on field order, integer
 * widths and QDataStream defaults, because nothing in the format describes them. extract() works
 * on entries already unpacked in memory.
 */
#include "setup/SetupPayload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <limits>

namespace tw::setup {

namespace {

const QByteArray kMagic = QByteArrayLiteral("TWPAYLD1");
// The leading dot makes isSafeName() refuse this name for a file, so an ordinary entry cannot be
// mistaken for the release text.
const QString kReleaseName = QStringLiteral(".release");
// Payload size (8), CRC-32 (4), magic (8).
constexpr qint64 kTrailerSize = 20;

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// zlib takes the length as an unsigned int, so larger data goes in steps of 1 GiB with the running
// value passed on: 2.5 GiB takes three calls.
quint32 crcOf(const QByteArray& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const uInt n = static_cast<uInt>(std::min<qsizetype>(left, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(p), n);
        p += n;
        left -= n;
    }
    return static_cast<quint32>(crc);
}

std::optional<QByteArray> deflated(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

std::optional<QByteArray> inflated(const QByteArray& data, quint64 size) {
    if (size > static_cast<quint64>(std::numeric_limits<int>::max())) return std::nullopt;
    if (size == 0) return QByteArray();
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    uLongf got = static_cast<uLongf>(size);
    // The result has to fill the buffer exactly: longer data makes uncompress() fail, shorter data
    // leaves got below size.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                   reinterpret_cast<const Bytef*>(data.constData()),
                   static_cast<uLong>(data.size())) != Z_OK ||
        got != size) {
        return std::nullopt;
    }
    return out;
}

void putEntry(QDataStream& s, const QString& name, quint32 mode, const QByteArray& data,
              const QByteArray& packed) {
    // The cast fixes the length at 8 bytes in the stream, as read() expects; a change of order or
    // type here needs the same change there.
    s << name.toUtf8() << mode << static_cast<quint64>(data.size()) << packed;
}

}  // namespace

// extract() appends the name to its folder, so a slash or ".." would lead out of it, and a null
// character would cut the path short at the system call.
bool SetupPayload::isSafeName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QStringList SetupPayload::names() const {
    QStringList list;
    for (const Entry& e : entries_) list << e.name;
    return list;
}

bool SetupPayload::write(const QString& headProgram, const QString& sourceDir,
                         const QStringList& files, const QByteArray& release, const QString& out,
                         QString* error) {
    QFile head(headProgram);
    if (!head.open(QIODevice::ReadOnly)) {
        return fail(error,
                    QStringLiteral("cannot read %1: %2").arg(headProgram, head.errorString()));
    }
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        s << static_cast<quint32>(files.size() + 1);
        const auto packedRelease = deflated(release);
        if (!packedRelease) return fail(error, QStringLiteral("cannot compress the release text"));
        putEntry(s, kReleaseName, 0644, release, *packedRelease);
        for (const QString& name : files) {
            if (!isSafeName(name)) return fail(error, QStringLiteral("bad file name: ") + name);
            const QString path = sourceDir + QLatin1Char('/') + name;
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly)) {
                return fail(error,
                            QStringLiteral("cannot read %1: %2").arg(path, in.errorString()));
            }
            const QByteArray data = in.readAll();
            const auto packed = deflated(data);
            if (!packed) return fail(error, QStringLiteral("cannot compress ") + path);
            // Only the permission bits travel.
            struct stat st {};
            if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
                return fail(error, QStringLiteral("cannot read ") + path);
            }
            const quint32 mode = static_cast<quint32>(st.st_mode) & 0777;
            putEntry(s, name, mode, data, *packed);
        }
    }
    QByteArray trailer;
    {
        QDataStream s(&trailer, QIODevice::WriteOnly);
        s << static_cast<quint64>(payload.size()) << crcOf(payload);
    }
    trailer += kMagic;

    // QSaveFile writes to a temporary file and replaces `out` in commit(), so a failure before
    // that leaves an existing `out` as it was.
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    }
    const QByteArray program = head.readAll();
    if (file.write(program) != program.size() || file.write(payload) != payload.size() ||
        file.write(trailer) != trailer.size() || !file.commit()) {
        return fail(error, QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    }
    return QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther) ||
           fail(error, QStringLiteral("cannot set the mode of ") + out);
}

std::optional<SetupPayload> SetupPayload::read(const QString& program, QString* error) {
    if (error) error->clear();
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTrailerSize) return std::nullopt;
    if (!file.seek(file.size() - kTrailerSize)) return std::nullopt;
    const QByteArray trailer = file.read(kTrailerSize);
    // Up to this check a missing payload is no error: the caller gets nothing and an empty
    // `error`. Once the magic matches, each failure goes through damaged(), which fills it.
    if (trailer.size() != kTrailerSize || !trailer.endsWith(kMagic)) return std::nullopt;
    quint64 size = 0;
    quint32 crc = 0;
    {
        QDataStream s(trailer);
        s >> size >> crc;
    }
    auto damaged = [error](const QString& why) {
        fail(error,
             QStringLiteral("the programs this setup program carries are damaged (%1)").arg(why));
        return std::nullopt;
    };
    const quint64 room = static_cast<quint64>(file.size() - kTrailerSize);
    if (size > room || size > static_cast<quint64>(std::numeric_limits<int>::max())) {
        return damaged(QStringLiteral("size"));
    }
    // The payload ends where the trailer begins: in a file of 1320 bytes with size 300, room is
    // 1300 and the payload starts at 1000. The check above keeps the unsigned subtraction from
    // wrapping.
    if (!file.seek(static_cast<qint64>(room - size))) return damaged(QStringLiteral("seek"));
    const QByteArray payload = file.read(static_cast<qint64>(size));
    if (static_cast<quint64>(payload.size()) != size || crcOf(payload) != crc) {
        return damaged(QStringLiteral("checksum"));
    }
    SetupPayload result;
    QDataStream s(payload);
    quint32 count = 0;
    s >> count;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray name, packed;
        quint32 mode = 0;
        quint64 length = 0;
        s >> name >> mode >> length >> packed;
        // A count that is too large ends here, because the stream fails as soon as an entry runs
        // past the payload.
        if (s.status() != QDataStream::Ok) return damaged(QStringLiteral("entry"));
        const auto data = inflated(packed, length);
        if (!data) return damaged(QString::fromUtf8(name));
        const QString fileName = QString::fromUtf8(name);
        // Only the first entry may be the release text; the same name later fails isSafeName(). If
        // the first is an ordinary file, release_ stays empty and SetupRelease::fromText() gives
        // nothing.
        if (i == 0 && fileName == kReleaseName) {
            result.release_ = *data;
            continue;
        }
        if (!isSafeName(fileName)) return damaged(QStringLiteral("name"));
        result.entries_.append(Entry{fileName, mode & 0777, *data});
    }
    if (!s.atEnd()) return damaged(QStringLiteral("length"));
    return result;
}

bool SetupPayload::extract(const QString& folder, QString* error) const {
    for (const Entry& e : entries_) {
        const QString path = folder + QLatin1Char('/') + e.name;
        const QByteArray native = QFile::encodeName(path);
        // O_EXCL makes an existing file or link of that name a failure instead of writing through
        // it, so the folder has to be free of the carried names. The owner's read and write bits
        // are added in each case: 0555 becomes 0755.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(e.mode | 0600));
        if (fd < 0) return fail(error, QStringLiteral("cannot write ") + path);
        const char* p = e.data.constData();
        qsizetype left = e.data.size();
        bool ok = true;
        while (ok && left > 0) {
            // write() may take fewer bytes than asked, so p and left advance by what it reports.
            const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
            ok = n > 0;
            if (ok) {
                p += n;
                left -= n;
            }
        }
        // open() applied the umask to the mode; fchmod() sets it in full.
        ok = ok && ::fchmod(fd, static_cast<mode_t>(e.mode | 0600)) == 0 && ::fsync(fd) == 0;
        // close() stands first so that it runs even after a failure.
        ok = ::close(fd) == 0 && ok;
        if (!ok) return fail(error, QStringLiteral("cannot write ") + path);
    }
    return true;
}

}  // namespace tw::setup
