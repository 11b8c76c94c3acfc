/*
 * Reads history files back and builds raw records for the tests. It cuts the bytes into records
 * itself, so the checks do not lean on the code that wrote the file. Reading goes through
 * readBytes, and duplicatedUrls builds on historyEntries.
 */
#include "tests/browser/history/HistoryTestSupport.h"

#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cstring>

using tw::browser::HistoryRecord;

namespace tw::test {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing history simply has no entries.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Makes an existing read-only file writable first, or opening it would fail.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QList<HistoryRecord> historyEntries(const QString& path) {
    const QByteArray bytes = readBytes(path);
    QList<HistoryRecord> out;
    // Starts at 1 to pass over the header. The division drops an incomplete record at the end.
    for (qint64 i = 1; i < bytes.size() / HistoryRecord::kSize; ++i) {
        const char* r = bytes.constData() + i * HistoryRecord::kSize;
        if (!HistoryRecord::isBlank(r)) out.append(HistoryRecord::decode(r));
    }
    return out;
}

qint64 historyRecordCount(const QString& path) {
    // Gives -1 for a missing or empty file, where not even the header is there.
    return readBytes(path).size() / HistoryRecord::kSize - 1;
}

QStringList duplicatedUrls(const QString& path) {
    QHash<QString, int> seen;
    // Folds case, so addresses that differ just in capitals count as the same.
    for (const HistoryRecord& r : historyEntries(path)) ++seen[r.url.toCaseFolded()];
    QStringList out;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.value() > 1) out.append(it.key());
    }
    return out;
}

QByteArray rawRecord(const QByteArray& url, const QByteArray& title, double first, double last,
                     qint32 visits) {
    QByteArray r(HistoryRecord::kSize, ' ');
    // Copies as many bytes as it is given, so callers must keep each text within its field.
    std::memcpy(r.data(), url.constData(), static_cast<size_t>(url.size()));
    std::memcpy(r.data() + HistoryRecord::kTitleOffset, title.constData(),
                static_cast<size_t>(title.size()));
    quint64 bits;
    // Takes the bit pattern of the double, which is then stored little-endian on any machine.
    std::memcpy(&bits, &first, sizeof bits);
    qToLittleEndian(bits, r.data() + HistoryRecord::kFirstVisitOffset);
    std::memcpy(&bits, &last, sizeof bits);
    qToLittleEndian(bits, r.data() + HistoryRecord::kLastVisitOffset);
    qToLittleEndian(visits, r.data() + HistoryRecord::kVisitsOffset);
    return r;
}

}  // namespace tw::test
