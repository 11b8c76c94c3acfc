#pragma once
// The qdf3 bookmark file: a header block, then per record "lev=", "ttl=", "url=" and,
// when not empty, "com=" and "dat=" lines, every line ending in CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class Qdf3Format {
public:
    // The records of a file, in file order. False when a level does not fit a 16-bit
    // number (the file cannot be read). Lines before the first "lev=" belong to no record.
    static bool read(const QByteArray& bytes, QList<BookmarkRecord>& records);
    // The whole file for records[from..]; `alternate` marks a file saved under a chosen name.
    static QByteArray write(const QList<BookmarkRecord>& records, qsizetype from,
                            const QString& userName, bool alternate);
    static QByteArray headerLine(const QString& userName, bool alternate);
    // A level value: not numeric counts as 1, a number rounds to the nearest integer with a
    // half going to the even neighbour. False when the result is outside 16 bits.
    static bool parseLevel(QByteArrayView text, qint32& level);

private:
    static bool readUtf8(QByteArrayView text, QList<BookmarkRecord>& records);
};

}  // namespace tw::browser
