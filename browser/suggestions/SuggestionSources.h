#pragma once
// The entries suggestions are drawn from, read from the history file, the bookmark file
// (each bookmark with the folders it sits in) and the links file. Run off the window's thread.
#include <sys/types.h>

#include <QList>
#include <QString>
#include <vector>

#include "browser/bookmarks/BookmarkRecord.h"
#include "browser/links/LinkRecord.h"
#include "browser/suggestions/SuggestionEntry.h"

class TidewakeL;

namespace tw::browser {

// What a file was when it was read, to tell whether it changed since.
struct SuggestionFileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modified = 0;
    bool operator==(const SuggestionFileMark&) const = default;

    static SuggestionFileMark of(const QString& path);
    // The same file, only longer: what recording visits does to it.
    bool grownFrom(const SuggestionFileMark& before) const;
};

class SuggestionSources {
public:
    SuggestionSources(TidewakeL* library, QString appPath);

    // The live records of the history file from record `from` on (1 is the first after the
    // header); `read` receives the number of records up to where the file ended.
    static std::vector<SuggestionEntry> history(const QString& path, qint64 from = 1,
                                                qint64* read = nullptr);
    std::vector<SuggestionEntry> bookmarks(const QString& path) const;
    std::vector<SuggestionEntry> links(const QString& path) const;

    static std::vector<SuggestionEntry> fromBookmarks(const QList<BookmarkRecord>& records);
    static std::vector<SuggestionEntry> fromLinks(const QList<LinkRecord>& links);

private:
    TidewakeL* library_;
    QString appPath_;
};

}  // namespace tw::browser
