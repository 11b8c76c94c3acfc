#pragma once
// A bookmark record as a test writes it: level, title, address, and the kind that follows
// from the address, as a loaded file would have it.
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::test {

inline tw::browser::BookmarkRecord rec(qint16 lev, const QString& ttl,
                                       const QString& url = QStringLiteral("http://x/"),
                                       const QString& com = {}) {
    tw::browser::BookmarkRecord r;
    r.lev = lev;
    r.ttl = ttl;
    r.url = url;
    r.com = com;
    r.kind = tw::browser::kindFromUrl(url);
    return r;
}

}  // namespace tw::test
