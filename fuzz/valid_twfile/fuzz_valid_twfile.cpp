// Feeds arbitrary bytes to the data-file check as plain, default ("hvn"), encrypted and
// decrypted files. The first byte picks the kind; the "wrapped" kind puts the rest into a
// proper envelope first (key length from the second byte), so the fuzzer spends its time
// behind the envelope too. Besides crashes it stops on a broken promise: a failed check
// must leave no working copy behind, a passed one exactly one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "library/datafiles/DataFileCheck.h"
#include "library/datafiles/EnvelopeCipher.h"
#include "library/datafiles/FileWiper.h"

using tw::library::DataFileCheck;
using tw::library::EnvelopeCipher;

namespace {

struct Kind {
    const char* name;
    bool wrap;
};

constexpr Kind kKinds[] = {
    {"x.qdf3", false},  {"x.qdf4", false},  {"y.hvn", false},  {"x.qdf3s", false},
    {"x.qdf4s", false}, {"x.qdf3d", false}, {"x.qdfs", false}, {"x.QDF3S", false},
    {"x.qdf3s", true},  {"x.qdf4s", true},  {"x.txt", false},
};

// In memory when the system offers it: every run writes and wipes files, and a disk makes
// each run twenty times slower.
QString workBase() {
    const QString shm = QStringLiteral("/dev/shm");
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(shm).isDir() &&
        QFileInfo(shm).isWritable()) {
        return shm + QStringLiteral("/fuzz_valid_twfile-XXXXXX");
    }
    return QDir::tempPath() + QStringLiteral("/fuzz_valid_twfile-XXXXXX");
}

QDir& workFolder() {
    static QTemporaryDir dir(workBase());
    static QDir folder(dir.path());
    return folder;
}

void check(bool promise) {
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Kind& kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    QByteArray content(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (kind.wrap) {
        if (content.isEmpty()) return 0;
        const int keyLength = 1 + static_cast<uchar>(content.at(0)) % 32;
        QByteArray key = content.mid(1, keyLength);
        QByteArray plain = content.mid(1 + keyLength);
        if (!EnvelopeCipher::isUsableKey(key)) return 0;
        QString extension = QString::fromLatin1(kind.name).section('.', 1).toLower();
        extension.chop(1);
        EnvelopeCipher::apply(plain, key);
        content = EnvelopeCipher::tagFor(extension) + EnvelopeCipher::keyFieldFor(key) + plain;
    }

    QDir& folder = workFolder();
    const QString input = folder.filePath(QString::fromLatin1(kind.name));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(content);
    }
    QString filename = input;
    QString type;
    qint32 ercd = 0;
    const bool valid = DataFileCheck::isValidTWFile(filename, &type, &ercd);

    const QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (valid) {
        check(!type.isEmpty());
        check(ercd == 0 || ercd == -2);
        if (ercd == -2) {
            check(filename != input && QFile::exists(filename) && left.size() == 2);
            check(tw::library::FileWiper::wipe(filename));
        } else {
            check(filename == input && left.size() == 1);
        }
    } else {
        check(left.size() == 1);
    }
    QFile::remove(input);
    return 0;
}
