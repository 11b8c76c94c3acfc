#pragma once
// The process's one bookmark list, shared by every browser window and the editor.
// Entry 0 stands for the root and is never written or shown; entries 1..n are the
// bookmarks in depth-first order, their levels giving the tree.
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

namespace tw::browser {

struct BookmarkList {
    QList<BookmarkRecord> records{BookmarkRecord{}};
    QString defaultBookmarkFile;
    QString currentBookmarkFile;

    // Back to the root entry only.
    void clear();
    // The number of bookmarks (entries after the root).
    qint32 count() const { return static_cast<qint32>(records.size()) - 1; }
    // Kinds follow from the addresses, from entry `from` on.
    void deriveKinds(qsizetype from = 1);
};

// Levels run from 0 to this; anything outside cannot be shown as a menu.
inline constexpr qint16 kMaxBookmarkLevel = 32;

BookmarkList& bookmarkList();

}  // namespace tw::browser
