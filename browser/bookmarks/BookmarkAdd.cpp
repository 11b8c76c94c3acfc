/*
 * Turns a page's address and title into a top-level bookmark record, falling back to the location
 * values.
 */
#include "browser/bookmarks/BookmarkAdd.h"

namespace tw::browser {

std::optional<BookmarkRecord> BookmarkAdd::record(const QString& url, const QString& title,
                                                  const QString& locationUrl,
                                                  const QString& locationName) {
    BookmarkRecord r;
    r.url = url.isEmpty() ? locationUrl : url;
    // A url of blanks alone is not empty, so it yields nothing instead of falling back to
    // locationUrl.
    if (r.url.trimmed().isEmpty()) return std::nullopt;
    r.ttl = title.isEmpty() ? locationName : title;
    if (r.ttl.isEmpty()) r.ttl = QStringLiteral("untitled");
    r.ttl.replace(QStringLiteral("%20"), QStringLiteral(" "));
    r.kind = Bookmark;
    r.lev = 1;
    return r;
}

}  // namespace tw::browser
