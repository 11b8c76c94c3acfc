#pragma once
// Reading a history file back for the checks, and writing hand-made ones.
#include <QByteArray>
#include <QList>
#include <QString>

#include "browser/history/HistoryRecord.h"

namespace tw::test {

// Every record after the header that is not deleted, oldest first.
QList<browser::HistoryRecord> historyEntries(const QString& path);
// The number of records after the header, deleted ones included.
qint64 historyRecordCount(const QString& path);
// Addresses (by their case-insensitive key) found in more than one record.
QStringList duplicatedUrls(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
// A raw record: fields given as bytes, padded with spaces.
QByteArray rawRecord(const QByteArray& url, const QByteArray& title, double first, double last,
                     qint32 visits);

}  // namespace tw::test
