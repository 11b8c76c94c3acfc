#pragma once
// The names a download's file gets: a safe name from what the server suggested, the
// partial name it is written under until it is complete, and a free numbered name.
#include <QString>
#include <functional>

namespace tw::browser {

class DownloadFileNames {
public:
    using TakenTest = std::function<bool(const QString& path)>;

    // The server's suggestion as a plain file name: no folders, no hidden or empty name, no
    // invisible characters, and short enough for the file system with its extension kept.
    static QString safeName(const QString& suggested);
    // "<final>.twpart", numbered when taken, in the same folder so the finished file is
    // renamed into place.
    static QString partialPath(const QString& finalPath, const TakenTest& taken = exists);
    // "name (2).ext", "name (3).ext", ...: the first free one; the path itself when free.
    static QString freePath(const QString& path, const TakenTest& taken = exists);
    static bool exists(const QString& path);
};

}  // namespace tw::browser
