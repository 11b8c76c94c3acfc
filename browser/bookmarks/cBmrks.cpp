/*
 * Fills three parts of a window's menu: the shared bookmark list, the favourites folder and the
 * Netscape bookmark file. init() must run before a loader does, because the loaders work through
 * menu_, which is null until then. Each loader finds its fixed menu by key, reads its source and
 * adds the items, with titles passed through caption() or itemCaption(). A source that brings
 * nothing leaves an "(Empty)" item, so the submenu is not left bare. The optional step_ is called
 * during the favourites walk and the Netscape read, to let the window answer in between.
 */
#include "browser/bookmarks/cBmrks.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "browser/bookmarks/FavouritesFolder.h"
#include "browser/bookmarks/NetscapeBookmarkFile.h"
#include "browser/bookmarks/SteadyFileRead.h"
#include "browser/bookmarks/WorkProgress.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/SettingsValue.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cMenu;
using tw::platform::Dialogs;

namespace {
// Marks the items made from the bookmark list, the "(Empty)" one included; twLoadBookmarks()
// removes items by this key before it loads again.
const QString kListKey = QStringLiteral("28");
const QString kNetscapeKey = QStringLiteral("2A");
const QString kFavouriteKey = QStringLiteral("2C");
const QString kEmpty = QStringLiteral("(Empty)");
}  // namespace

cBmrks::cBmrks(TidewakeL& library, Settings settings)
    : library_(library), settings_(std::move(settings)) {}

void cBmrks::init(QWidget* window, cMenu* menu, Fit fit, std::function<void()> step) {
    window_ = window;
    menu_ = menu;
    fit_ = std::move(fit);
    step_ = std::move(step);
}

int cBmrks::bookmarksMenu() const { return menu_->indexOfKey(QStringLiteral("22")); }
int cBmrks::favouritesMenu() const { return menu_->indexOfKey(kFavouriteKey); }
int cBmrks::netscapeMenu() const { return menu_->indexOfKey(kNetscapeKey); }

QString cBmrks::itemCaption(const QString& text, bool middle) const {
    // A title's "&" is a character of the title, not a menu shortcut.
    QString shown = caption(text, middle);
    // Doubled after the fitting, so that the extra "&" is neither measured nor cut off: "Q&A" is
    // fitted as it is and then becomes "Q&&A".
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString cBmrks::caption(const QString& text, bool middle) const {
    // A tab in a caption starts its key text, and the window makes a shortcut of that: a
    // title's tab is only a blank.
    QString plain = text;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (!fit_) return plain;
    bool shortened = false;
    return fit_(plain, middle, shortened);
}

void cBmrks::addEmpty(int parent, const QString& key) {
    menu_->addItem(kEmpty, QString(), 0, parent, -1, false, false, key);
}

// ---- the bookmark list -----------------------------------------------------------------

qint32 cBmrks::twLoadBookmarks(BookmarkLoadMode mode, const QString& path) {
    // Counts down and asks isValid() first, since the item numbers can have gaps once items are
    // removed. The old list items must go before buildListMenu() adds new ones, or they would
    // stand there twice.
    for (int i = menu_->count(); i >= 1; --i) {
        if (menu_->isValid(i) && menu_->key(i).contains(kListKey)) menu_->removeItem(i);
    }
    BookmarkList& list = bookmarkList();
    BookmarkLoader loader(library_, settings_.appPath);
    loader.setDefaultFileReport([this](const QString& name) {
        Dialogs::instance().messageBox(DefaultDataFile::failureMessage(caption(name)),
                                       tw::platform::vbInformation, kErrorTitle, window_);
    });
    qint32 count = loader.twLoadBookmarks(list, mode, path);
    bool failed = loader.failed();
    // buildListMenu() uses levels as array indexes, so on a rebuild a list with levels that cannot
    // be shown is turned into a failure before it gets there.
    if (!failed && mode == BookmarkLoadMode::RebuildMenu &&
        !BookmarkLoader::levelsShowable(list.records, 1)) {
        // The list cannot be shown; it stays as it is so nothing is lost.
        failed = true;
        count = 0;
    }
    // The menu is finished with its "(Empty)" item before the message opens, and the 0 tells the
    // caller that nothing from the list is shown.
    if (failed) {
        buildListMenu(0);
        Dialogs::instance().messageBox(BookmarkLoader::loadFailedMessage(),
                                       tw::platform::vbInformation, kErrorTitle, window_);
        return 0;
    }
    buildListMenu(count);
    return count;
}

// Turns the flat record list into nested items by comparing a record's level with the next one's.
// parents[n] holds the item under which level n goes. With levels 1, 2, 2, 1 the first item
// becomes parents[2], the next two go under it, and the step back to 1 takes parents[1], the
// Bookmarks menu.
void cBmrks::buildListMenu(qint32 count) {
    const int top = bookmarksMenu();
    const QList<BookmarkRecord>& records = bookmarkList().records;
    std::array<int, kMaxBookmarkLevel + 1> parents{};
    parents[1] = top;
    int parent = top;
    // Record 0 is the root and gets no item. A count of 0 ends the loop before it starts, even
    // when the list still holds records after a failed load.
    const qsizetype last = count > 0 ? records.size() - 1 : 0;
    for (qsizetype i = 1; i <= last; ++i) {
        const BookmarkRecord& r = records.at(i);
        int item = 0;
        switch (kindFromUrl(r.url)) {
            case Folder:
                item = menu_->addItem(itemCaption(r.ttl), QStringLiteral("<folder>"), 0, parent, 5,
                                      false, true, kListKey);
                break;
            case Separator:
                item = menu_->addItem(cMenu::separatorMarker + caption(r.ttl),
                                      QStringLiteral("<separator>"), 0, parent, -1, false, true,
                                      kListKey);
                break;
            default:
                item =
                    menu_->addItem(itemCaption(r.ttl), r.url, 0, parent, 6, false, true, kListKey);
                break;
        }
        // The level of the next record decides the parent, and the last record has no next.
        if (i == last) break;
        const qint16 next = records.at(i + 1).lev;
        if (next > r.lev) {
            parent = item;
            parents[next] = item;
        } else if (next < r.lev) {
            // A level never reached (a file that jumps deeper by more than one) falls back
            // to the Bookmarks menu.
            parent = parents[next] != 0 && menu_->isValid(parents[next]) ? parents[next] : top;
        }
    }
    if (count < 1) addEmpty(top, kListKey);
    menu_->setEnabled(menu_->indexOfKey(QStringLiteral("24")), count > 0);
}

// ---- favourites ------------------------------------------------------------------------

void cBmrks::ieLoadBookmarks() {
    // Works in two passes: first the items of all folders, then the favourites inside them, so
    // that a menu's subfolders are added before its files.
    const int submenu = favouritesMenu();
    const QString root = settings_.favouritesFolder.isEmpty() ? FavouritesFolder::location()
                                                              : settings_.favouritesFolder;
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        addEmpty(submenu, QString());
        return;
    }
    const QList<FavouritesFolder::Folder> folders = FavouritesFolder::folders(root, step_);
    // items[i] is the menu item of folders[i], 0 for none. A parent is looked up by its index, so
    // it has to come earlier in the list than its children; a child met first would find 0 and be
    // left out.
    QList<int> items(folders.size(), 0);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const FavouritesFolder::Folder& f = folders.at(i);
        const int parent = f.parent < 0 ? submenu : items.at(f.parent);
        // A folder whose parent got no item has nowhere to go.
        if (parent == 0) continue;
        items[i] =
            menu_->addItem(itemCaption(f.name), QString(), 0, parent, 0, false, true, QString());
    }
    fillFavourites(submenu, root);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (items.at(i) != 0) fillFavourites(items.at(i), folders.at(i).path);
        // Each folder is listed a second time, for its favourites.
        if (step_) step_();
    }
}

void cBmrks::fillFavourites(int submenu, const QString& folder) {
    // Counted before the files are added, so this is the number of subfolders already there. A
    // folder with two subfolders and no files gives 2 and gets no "(Empty)" item.
    const int subfolders = menu_->childCount(submenu);
    const QStringList files = FavouritesFolder::urlFiles(folder);
    for (const QString& file : files) {
        menu_->addItem(itemCaption(FavouritesFolder::captionOf(file), true),
                       folder + QLatin1Char('/') + file, 0, submenu, 1, false, true, kFavouriteKey);
    }
    if (subfolders + files.size() == 0) addEmpty(submenu, QString());
}

// ---- the Netscape bookmark file ---------------------------------------------------------

qint32 cBmrks::nnLoadBookmarks() {
    const int submenu = netscapeMenu();
    if (!settings_.useNetscapeBmks) {
        addEmpty(submenu, QString());
        return 0;
    }
    QString file = settings_.netscapeBmkPath;
    // A configured path counts when it names an existing file; otherwise the location comes from
    // Netscape Navigator's registry entry.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        file = library_
                   .regRead(QStringLiteral("Software\\Netscape\\Netscape Navigator\\Bookmark List"),
                            QStringLiteral("File Location"), false, tw30plus::HKEY_CURRENT_USER)
                   .toString();
        // A registry string can carry its closing NUL and text after it; the path ends at the
        // first one.
        const qsizetype nul = file.indexOf(QChar(0));
        if (nul >= 0) file.truncate(nul);
    }
    // No file named anywhere means no Netscape bookmarks, not a failure to tell about.
    if (file.isEmpty()) {
        addEmpty(submenu, QString());
        return 0;
    }
    // A large file: the window keeps answering while it is read and parsed.
    WorkProgress progress([this](qint64, qint64) {
        if (step_) step_();
    });
    const NetscapeBookmarkFile::Reformatted source =
        NetscapeBookmarkFile::reformatNetscapeFile(file, settings_.appPath, &progress);
    QByteArray bytes;
    if (!source.ok ||
        SteadyFileRead(&progress).read(source.readPath, bytes) != SteadyFileRead::Ok) {
        addEmpty(submenu, QString());
        Dialogs::instance().messageBox(NetscapeBookmarkFile::loadFailedMessage(),
                                       tw::platform::vbInformation, kErrorTitle, window_);
        return 0;
    }
    // The notice about the copy is shown once: the value 1 written after it keeps it away the next
    // time. A missing value counts as 0, so the notice appears.
    if (source.copied) {
        const QString shown = QStringLiteral("Netscape Bmk Err");
        if (integerValue(library_.regRead(settings_.userKey, shown)).value_or(0) != 1) {
            Dialogs::instance().messageBox(NetscapeBookmarkFile::reformatNotice(),
                                           tw::platform::vbInformation, kTitle, window_);
            library_.regWrite(settings_.userKey, shown, 1, 4);
        }
    }

    qint32 lines = 0;
    const QList<NetscapeBookmarkFile::Entry> entries =
        NetscapeBookmarkFile::parse(bytes, &lines, &progress);
    // The entries come as a flat run, and parent follows the lists as they open and close. Item A,
    // ListOpen, item B, ListClose, item C puts B under A and C beside A.
    int parent = 0;  // none yet: items go under the submenu
    int lastAdded = 0;
    int added = 0;
    for (const NetscapeBookmarkFile::Entry& e : entries) {
        switch (e.type) {
            case NetscapeBookmarkFile::Entry::ListOpen:
                // A list belongs to the item added last. One that opens before the first item
                // leaves 0 here, so its items go under the submenu.
                parent = lastAdded;
                break;
            case NetscapeBookmarkFile::Entry::ListClose: {
                // Never above the submenu (item numbers say nothing of the order: the kit
                // gives freed ones out again).
                const int up = parent == 0 || parent == submenu ? 0 : menu_->parentOf(parent);
                parent = up == 0 ? submenu : up;
                break;
            }
            case NetscapeBookmarkFile::Entry::Separator:
                menu_->addItem(cMenu::separatorMarker, QString(), 0, parent == 0 ? submenu : parent,
                               -1, false, true, kNetscapeKey + QLatin1Char('s'));
                break;
            case NetscapeBookmarkFile::Entry::Item:
                lastAdded =
                    menu_->addItem(itemCaption(e.title), e.url, 0, parent == 0 ? submenu : parent,
                                   7, false, true, kNetscapeKey);
                ++added;
                break;
        }
    }
    // Separators do not count in added, so a file that holds nothing else still gets the "(Empty)"
    // item. The result is the parser's line count, not the number of items.
    if (lines == 0 || added == 0) addEmpty(submenu, QString());
    return lines;
}

}  // namespace tw::browser
