// Arbitrary bytes as a history file: reading every record, a visit (a new address and a
// revisit of one found in the file), the history page and compaction must neither crash nor
// leave the file invalid or holding an address twice.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "browser/history/History.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryPage.h"
#include "browser/history/HistoryRecord.h"

using namespace tw::browser;

namespace {

const QString kBlank = "res://tw30plus.dll/blank.htm";

// A file that cannot be opened reads as empty, just like one of zero length.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts at record 1, so record 0 is never taken for an address, and the division drops an
// incomplete last record. Addresses are compared by historyUrlKey, so two spellings with the same
// key count as one address held twice.
bool holdsAnAddressTwice(const QByteArray& bytes) {
    QHash<QString, int> seen;
    for (qint64 i = 1; i < bytes.size() / HistoryRecord::kSize; ++i) {
        const char* r = bytes.constData() + i * HistoryRecord::kSize;
        if (HistoryRecord::isBlank(r)) continue;
        const QString url = HistoryRecord::urlOf(r);
        if (!url.isEmpty() && ++seen[historyUrlKey(url)] > 1) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory when the system offers it: every run writes and syncs several files.
    static QTemporaryDir dir(
        (QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        "/fuzz_history-XXXXXX");
    const QString file = dir.filePath("twh_fuzz.dat");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QFile::remove(file);
    {
        // The block closes the file, which flushes the bytes before the history code opens it by
        // name.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(bytes);
    }

    QString lastUrl;
    QString lastTitle;
    // Whole records only. Afterwards lastUrl and lastTitle hold the last record's values, or stay
    // empty when the input is shorter than one record.
    for (qsizetype i = 0; i + HistoryRecord::kSize <= bytes.size(); i += HistoryRecord::kSize) {
        const HistoryRecord r = HistoryRecord::decode(bytes.constData() + i);
        lastUrl = r.url;
        lastTitle = r.title;
        // Encoding may change an address, so the round trip is measured against its stored form,
        // not against r.url itself.
        if (HistoryRecord::decode(r.encode().constData()).url != storedUrlForm(r.url)) std::abort();
    }

    const bool wasValid = ensureHistoryFile(file);
    if (!HistoryFile::isValid(file)) std::abort();
    // A file that was not valid must have been replaced by the bare header, with none of the input
    // left.
    if (!wasValid && readAll(file) != HistoryRecord::header()) std::abort();

    const QString page = generateHistoryPage(file, dir.path(), lastTitle);
    if (page.isEmpty()) std::abort();
    // Deleting a read-only file fails on some systems, so write access is granted first.
    QFile::setPermissions(page, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(page);

    // A revisit if the input's records survived; after a reset to the header it is a first visit
    // as well.
    addHistoryEntry(file, lastUrl, lastTitle, kBlank);
    addHistoryEntry(file, "http://fuzz.example/" + lastTitle, lastUrl, kBlank);
    if (!HistoryFile::isValid(file) || holdsAnAddressTwice(readAll(file))) std::abort();

    // The first two bytes, low byte first, give a day count that is doubled below: 0x10 0x27 is
    // 10000, so the limit lies 20000 days after the base date. Inputs under 8 bytes use 0.
    const double cutoff = size >= 8 ? static_cast<double>(data[0] | (data[1] << 8)) : 0.0;
    if (!compactHistory(
            file, ExpireHistory,
            QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addDays(static_cast<qint64>(cutoff) * 2))) {
        std::abort();
    }
    const QByteArray compacted = readAll(file);
    if (!HistoryFile::isValid(file) || compacted.size() % HistoryRecord::kSize != 0 ||
        holdsAnAddressTwice(compacted)) {
        std::abort();
    }
    return 0;
}
