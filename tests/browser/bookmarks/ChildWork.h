#pragma once
// What a child process of the reliability tests does, chosen by its environment:
// TW_BOOKMARKS_CHILD = "save-bookmarks" | "save-links" (save two lists in turn, forever),
// "add-bookmarks" | "add-links" (add TW_CHILD_COUNT entries tagged TW_CHILD_TAG);
// TW_CHILD_FILE is the data file, TW_CHILD_PROGRAM the program folder.
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"
#include "browser/links/LinkRecord.h"

namespace tw::test {

int runChildWork();
// The two lists the saving child alternates between.
QList<tw::browser::BookmarkRecord> savedBookmarks(int which);
QList<tw::browser::LinkRecord> savedLinks(int which);

}  // namespace tw::test
