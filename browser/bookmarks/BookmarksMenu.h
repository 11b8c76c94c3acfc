#pragma once
// A window's Bookmarks menu as a part of the window: filled once when the window builds
// its menus, rebuilt when the bookmarks change, and the favourites it opens.
#include <QObject>
#include <QString>

#include "browser/bookmarks/BookmarkRecord.h"
#include "browser/bookmarks/MenuFillProgress.h"

namespace tw::platform {
class cMenu;
}

namespace tw::browser {

class BookmarkSaver;
struct BookmarkList;
class BrowserWindow;

class BookmarksMenu : public QObject {
    Q_OBJECT
public:
    BookmarksMenu(BrowserWindow& window, tw::platform::cMenu* menu);

    // The list from the default file, the favourites folder and the Netscape file; once.
    void build();
    bool built() const { return built_; }
    // build() once the process's first page is shown, or earlier when the user opens the
    // Bookmarks menu: reading a large list does not hold up the first page.
    void buildAfterFirstPage();
    // The list's items again (the list changed); the whole build when it has not run yet.
    void rebuild();
    // Opens the favourite of the item: its .url file names the address.
    void openIeFavourite(int index);
    // Add to Bookmarks: `record` goes to the end of the bookmark file and every window is
    // told. The first bookmark of a user whose list is still the
    // program's own file goes, without a question, into a file of the user's own that
    // becomes the default, so the next start reads it. False when nothing was added.
    bool add(const BookmarkRecord& record);
    // The page the window shows, or the address and title a command names, added as above;
    // the status bar then says so, as otherwise the user cannot tell that the key did
    // anything.
    void addPage(const QString& url, const QString& title);

    // Another process changed the bookmark file: the process's list is read from it again.
    // An encrypted file is left alone (reading it would ask for its key); so is a file that
    // cannot be read, and the list then stays as it was.
    static void rereadList();

private:
    class cBmrks make() const;

    // Whether `index` is the Bookmarks menu or lies under it.
    bool inBookmarksMenu(int index) const;
    // The user's own file (the proposed name; made from the list when missing) as the list's
    // current file. False when it cannot be made.
    bool takeUserFile(BookmarkList& list, const BookmarkSaver& saver);
    void makeDefault(const QString& path);
    // The user names a file for the list (their default is elsewhere); false when they did not.
    bool askFileName(BookmarkList& list, BookmarkSaver& saver);

    BrowserWindow& window_;
    tw::platform::cMenu* menu_;
    bool built_ = false;
    // What the window shows while a fill reads the favourites and the Netscape file.
    mutable MenuFillProgress fill_;
};

}  // namespace tw::browser
