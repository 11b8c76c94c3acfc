#pragma once
// "Add to Bookmarks": the record a page becomes.
#include <optional>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

class BookmarkAdd {
public:
    // The given title, else the page's name, else "untitled", with "%20" read as a blank;
    // the given address, else the page's. Nothing when the address is blank.
    static std::optional<BookmarkRecord> record(const QString& url, const QString& title,
                                                const QString& locationUrl,
                                                const QString& locationName);
};

}  // namespace tw::browser
