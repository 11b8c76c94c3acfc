/*
 * Resets the bookmark list to its root entry, derives its kinds and hands out the one shared
 * instance.
 */
#include "browser/bookmarks/BookmarkList.h"

namespace tw::browser {

void BookmarkList::clear() {
    records.clear();
    // Without the root entry, count() would give -1.
    records.append(BookmarkRecord{});
}

void BookmarkList::deriveKinds(qsizetype from) {
    for (qsizetype i = from; i < records.size(); ++i) {
        records[i].kind = kindFromUrl(records[i].url);
    }
}

BookmarkList& bookmarkList() {
    static BookmarkList list;
    return list;
}

}  // namespace tw::browser
