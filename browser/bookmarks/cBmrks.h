#pragma once
// Fills a window's Bookmarks menu: the bookmark list under the menu itself, the favourites
// folder in its submenu and the Netscape bookmark file in the other. Made for one build of
// the menu, then discarded.
#include <QString>
#include <functional>

#include "browser/bookmarks/BookmarkLoader.h"

class QWidget;
class TidewakeL;

namespace tw::platform {
class cMenu;
}

namespace tw::browser {

class cBmrks {
public:
    // What the object needs of the program's state.
    struct Settings {
        QString appPath;
        QString userKey;
        bool useNetscapeBmks = false;
        QString netscapeBmkPath;   // empty unless it names an existing file
        QString favouritesFolder;  // FavouritesFolder::location() when empty
    };
    // Fits a caption into 2400 twips in the window's font; `middle` puts "..." in the middle.
    using Fit = std::function<QString(const QString& text, bool middle, bool& shortened)>;

    cBmrks(TidewakeL& library, Settings settings);

    // `window` parents the messages; `fit` shortens captions; `step` runs between the
    // folders of a long favourites walk (the window handles its events there).
    void init(QWidget* window, tw::platform::cMenu* menu, Fit fit = {},
              std::function<void()> step = {});

    qint32 twLoadBookmarks(BookmarkLoadMode mode, const QString& path);
    void ieLoadBookmarks();
    qint32 nnLoadBookmarks();

    // The fixed menus the items go under (0 when the menu has none).
    int bookmarksMenu() const;
    int favouritesMenu() const;
    int netscapeMenu() const;

private:
    QString caption(const QString& text, bool middle = false) const;
    // The caption of an item that opens something: its "&" shown as it is.
    QString itemCaption(const QString& text, bool middle = false) const;
    // The menu side of twLoadBookmarks: the list's items under the Bookmarks menu.
    void buildListMenu(qint32 count);
    void addEmpty(int parent, const QString& key);
    void fillFavourites(int submenu, const QString& folder);

    TidewakeL& library_;
    Settings settings_;
    QWidget* window_ = nullptr;
    tw::platform::cMenu* menu_ = nullptr;
    Fit fit_;
    std::function<void()> step_;
};

}  // namespace tw::browser
