#pragma once
// The qdf4 links file: a header block, then "nme=", "url=" and "tip=" lines per link,
// the empty index 0 first, every line ending in CR LF.
#include <QByteArray>
#include <QList>
#include <QString>

#include "browser/links/LinkRecord.h"

namespace tw::browser {

class Qdf4Format {
public:
    // The links of a file at indexes 1..n behind an empty index 0; "url=" and "tip=" lines
    // before the first "nme=" land on index 0.
    static QList<LinkRecord> read(const QByteArray& bytes);
    // The whole file for links[0..]; index 0 is always written as an empty record.
    static QByteArray write(const QList<LinkRecord>& links, const QString& userName,
                            bool alternate);
};

}  // namespace tw::browser
