#pragma once
// The desktop's favourites folder: its subfolders (collected breadth first, then sorted
// without regard to letter case, each knowing its parent) and the .url files of a folder.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::browser {

class FavouritesFolder {
public:
    struct Folder {
        QString path;
        QString name;
        int parent = -1;  // index of the parent folder; -1 for the favourites folder itself
    };

    // $TIDEWAKE_FAVORITES when set, else ~/Favorites.
    static QString location();

    // Every folder below `root`, in sorted order. `step` is called after each folder is
    // listed, so a window can keep handling its events during a long walk. A folder reached
    // a second time through a link is not listed again.
    static QList<Folder> folders(const QString& root, const std::function<void()>& step = {});

    // The names of the .url files of `folder` (letter case of ".url" ignored, hidden files
    // left out), sorted without regard to letter case.
    static QStringList urlFiles(const QString& folder);

    // The caption of a favourite: the file name up to its first ".url" (exact case).
    static QString captionOf(const QString& fileName);
};

}  // namespace tw::browser
