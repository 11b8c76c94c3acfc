#pragma once
// The bookmarks page of the side panel: the bookmark list as nested lists whose folders
// open and close with a click, or with Enter or Space on a folder that has the focus.
#include <QByteArray>
#include <QList>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"

class TidewakeL;

namespace tw::browser {

class BookmarksPage {
public:
    enum class Status { Written, EmptyList, NoFileName, WriteFailed };

    static QByteArray pageHtml(const QList<BookmarkRecord>& records, const QString& userName);
    // buildBookmarksPage: writes the page to `path`, or to a new "twt_bmk" file of the
    // program folder when `path` is empty. Returns the path written; empty when the list is
    // empty (the caller shows emptyListMessage()) or the page could not be written.
    static QString buildBookmarksPage(const QList<BookmarkRecord>& records, TidewakeL& library,
                                      const QString& appPath, const QString& path,
                                      Status* status = nullptr);

    static QString emptyListMessage();
};

}  // namespace tw::browser
