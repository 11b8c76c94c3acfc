/*
 * Fills a window's Bookmarks menu from the process's bookmark list, the favourites and the
 * Netscape file, and opens favourites from it. The slow first fill is put off until the first page
 * is shown or the menu is opened, whichever comes first, and built_ keeps the later trigger from
 * repeating it. Each fill goes through a fresh cBmrks from make(), whose callbacks shorten
 * captions and step the progress display. rereadList only refreshes the shared records; showing
 * them takes a rebuild.
 */
#include "browser/bookmarks/BookmarksMenu.h"

#include <QPointer>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/InternetShortcut.h"
#include "browser/bookmarks/cBmrks.h"
#include "browser/core/MessageTitles.h"
#include "browser/core/Module1.h"
#include "browser/core/frmBrowser.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {
constexpr int kCaptionTwips = 2400;
}

BookmarksMenu::BookmarksMenu(frmBrowser& window, tw::platform::cMenu* menu)
    : QObject(&window),
      window_(window),
      menu_(menu),
      fill_({[&window] { return window.statusPanelText(2); },
             [&window](const QString& text) { window.setStatusPanelText(2, text); }}) {}

// The library object must exist, since it is dereferenced here; build and rebuild check for it
// first. The settings are read anew on each call, so a later rebuild picks up changed ones.
cBmrks BookmarksMenu::make() const {
    const Module1& m = module1();
    cBmrks::Settings s;
    s.appPath = m.appPath;
    s.userKey = m.userKey;
    s.useNetscapeBmks = m.useNetscapeBmks;
    s.netscapeBmkPath = m.netscapeBmkPath;
    cBmrks b(*m.libraryObject, s);
    frmBrowser* window = &window_;
    b.init(
        window, menu_,
        [window](const QString& text, bool middle, bool& shortened) {
            return window->shortenCaption(text, shortened, kCaptionTwips, middle);
        },
        // A large favourites tree or Netscape file: the window keeps answering while it is read.
        [this] { fill_.step(); });
    return b;
}

void BookmarksMenu::build() {
    Module1& m = module1();
    // The fill handles the window's events as it goes: it must not begin again inside.
    if (built_ || !m.libraryObject || fill_.active()) return;
    // Set before the fill starts, so a menu popup handled during the fill finds it done and does
    // not start another. A call that returned above for lack of the library leaves it false and
    // can be repeated.
    built_ = true;
    const MenuFillProgress::Run run(fill_);
    BookmarkList& list = bookmarkList();
    // The default load takes its file name from the list, so this has to come before it.
    list.defaultBookmarkFile = m.defaultBookmarkFile;
    cBmrks b = make();
    b.twLoadBookmarks(BookmarkLoadMode::LoadDefault, QString());
    b.ieLoadBookmarks();
    b.nnLoadBookmarks();
}

void BookmarksMenu::buildAfterFirstPage() {
    // Connected before the window's own popup handling, so the items are there for it.
    connect(menu_, &tw::platform::cMenu::InitPopupMenu, this, [this](int index) {
        if (!built_ && inBookmarksMenu(index)) build();
    });
    // The job is held outside this object and may run after the window has gone; the guarded
    // pointer then is null and nothing is built.
    module1().afterFirstPage.run([menu = QPointer<BookmarksMenu>(this)] {
        if (menu) menu->build();
    });
}

bool BookmarksMenu::inBookmarksMenu(int index) const {
    const int top = menu_->indexOfKey(QStringLiteral("22"));
    // Climbs from the item through its parents. If the menu is 5 and item 9 lies under 7, which
    // lies under 5, the steps 9, 7, 5 give true. An index of 0 or less ends the climb, and a menu
    // that was not found keeps it from starting.
    for (int i = index; top > 0 && i > 0; i = menu_->parentOf(i)) {
        if (i == top) return true;
    }
    return false;
}

void BookmarksMenu::rebuild() {
    if (!module1().libraryObject) return;
    // Rebuilding the list's items alone would leave out the favourites and the Netscape bookmarks
    // that were never read.
    if (!built_) {
        build();
        return;
    }
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, QString());
}

void BookmarksMenu::openIeFavourite(int index) {
    // The item's help text carries the path of its shortcut file.
    const QString url = InternetShortcut::readInternetShortcut(menu_->helpText(index));
    if (url.isEmpty()) {
        tw::platform::Dialogs::instance().messageBox(InternetShortcut::loadFailedMessage(),
                                                     tw::platform::vbExclamation, kTitle, &window_);
        return;
    }
    window_.navigate(url);
}

void BookmarksMenu::rereadList() {
    const Module1& m = module1();
    BookmarkList& list = bookmarkList();
    if (!m.libraryObject || list.currentBookmarkFile.isEmpty()) return;
    if (m.libraryObject->getExtension(list.currentBookmarkFile).endsWith(QLatin1Char('s'))) return;
    // A failed load clears the list it was given, so the file is read into a separate one. Only
    // the records are then moved over, and the shared list keeps its file names.
    BookmarkList fresh;
    fresh.defaultBookmarkFile = list.defaultBookmarkFile;
    BookmarkLoader loader(*m.libraryObject, m.appPath);
    loader.twLoadBookmarks(fresh, BookmarkLoadMode::LoadFile, list.currentBookmarkFile);
    if (loader.failed()) return;
    list.records = std::move(fresh.records);
}

}  // namespace tw::browser
