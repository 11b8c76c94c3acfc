/*
 * Fills one window's Bookmarks menu and handles what the user does from it: opening a favourite
 * and adding a page. The menu is filled once, by whichever comes first of the first page, the
 * opening of the menu, a rebuild or an added bookmark; built_ records that it has happened. The
 * bookmark list and its file names are shared by the windows of the process, so a change is saved
 * to the file first and then broadcast. All paths that read or write bookmarks need the library
 * object and turn back without it.
 */
#include "browser/bookmarks/BookmarksMenu.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>

#include "browser/bookmarks/BookmarkAdd.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/InternetShortcut.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/bookmarks/cBmrks.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/WindowCaption.h"
#include "browser/program/WindowMessages.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileLock.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {
// The width limit given to shortenCaption. With 1440 twips to the inch, 2400 is about 1.67 inches.
constexpr int kCaptionTwips = 2400;
}

// The main window is the QObject parent, so it deletes this object. The two callbacks give the
// fill progress a way to read and write status panel 2; they hold the window by reference, so it
// has to outlive them.
BookmarksMenu::BookmarksMenu(BrowserWindow& window, tw::platform::cMenu* menu)
    : QObject(&window.mainWindow()),
      window_(window),
      menu_(menu),
      fill_({[&window] { return window.statusPanelText(2); },
             [&window](const QString& text) { window.setStatusPanelText(2, text); }}) {}

// Makes a fresh loader from the current settings on every call, so a changed setting counts at the
// next build or rebuild. The library object is dereferenced here without a test: callers must have
// checked it.
cBmrks BookmarksMenu::make() const {
    const Module1& m = module1();
    cBmrks::Settings s;
    s.appPath = m.appPath;
    s.userKey = m.userKey;
    s.useNetscapeBmks = m.useNetscapeBmks;
    s.netscapeBmkPath = m.netscapeBmkPath;
    cBmrks b(*m.libraryObject, s);
    QMainWindow* window = &window_.mainWindow();
    // The loader keeps callbacks into this object and its window, so it must not outlive either.
    // Here it is only used as a local or a temporary.
    b.init(
        window, menu_,
        [window](const QString& text, bool middle, bool& shortened) {
            return shortenCaption(*window, text, shortened, kCaptionTwips, middle);
        },
        // A large favourites tree or Netscape file: the window keeps answering while it is read.
        [this] { fill_.step(); });
    return b;
}

// Returning early for a missing library object leaves built_ false, so a later call can still do
// the work.
void BookmarksMenu::build() {
    Module1& m = module1();
    // The fill handles the window's events as it goes: it must not begin again inside.
    if (built_ || !m.libraryObject || fill_.active()) return;
    // Set before the reading starts, not after: the popup handler in buildAfterFirstPage() tests
    // it, and events are handled while the fill runs.
    built_ = true;
    // Held to the end of the method, so it spans all three loads.
    const MenuFillProgress::Run run(fill_);
    BookmarkList& list = bookmarkList();
    // The name has to be in the list before the load, because LoadDefault is given an empty path.
    list.defaultBookmarkFile = m.defaultBookmarkFile;
    cBmrks b = make();
    b.twLoadBookmarks(BookmarkLoadMode::LoadDefault, QString());
    b.ieLoadBookmarks();
    b.nnLoadBookmarks();
}

void BookmarksMenu::buildAfterFirstPage() {
    // Connected before the window's own popup handling, so the items are there for it.
    connect(menu_, &tw::platform::cMenu::InitPopupMenu, this, [this](int index) {
        // Opening some other menu must not set off the long read, hence the test of the index.
        if (!built_ && inBookmarksMenu(index)) build();
    });
    // The callback may run after the window has closed. The QPointer is null by then, and the
    // build is skipped.
    module1().afterFirstPage.run([menu = QPointer<BookmarksMenu>(this)] {
        if (menu) menu->build();
    });
}

// Climbs from the item through its parents until it meets the menu with key "22" or runs out at 0.
// With that menu at 12, an item 57 in a folder 40 goes 57, 40, 12 and gives true. If the key is
// not found, top is not above 0 and the answer is false at once.
bool BookmarksMenu::inBookmarksMenu(int index) const {
    const int top = menu_->indexOfKey(QStringLiteral("22"));
    for (int i = index; top > 0 && i > 0; i = menu_->parentOf(i)) {
        if (i == top) return true;
    }
    return false;
}

void BookmarksMenu::rebuild() {
    if (!module1().libraryObject) return;
    if (!built_) {
        build();
        return;
    }
    // Only the Tidewake part is loaded again; the favourites folder and the Netscape file are read
    // by build() alone.
    make().twLoadBookmarks(BookmarkLoadMode::RebuildMenu, QString());
}

void BookmarksMenu::openIeFavourite(int index) {
    // The item's help text holds the path of its .url file, so that text must not be replaced by a
    // description.
    const QString url = InternetShortcut::readInternetShortcut(menu_->helpText(index));
    if (url.isEmpty()) {
        Dialogs::instance().messageBox(InternetShortcut::loadFailedMessage(),
                                       tw::platform::vbExclamation, kTitle, &window_.mainWindow());
        return;
    }
    window_.navigate(url);
}

// Makes sure there is a loaded list with a file behind it, writes the record to that file, and
// only then changes the default and tells the windows. A cancelled file dialog returns false
// silently, while a failed write shows a message first.
bool BookmarksMenu::add(const BookmarkRecord& record) {
    Module1& m = module1();
    if (!m.libraryObject) return false;
    // Before the first page the menu may not be built yet: the record joins the list it reads.
    build();
    TidewakeL& lib = *m.libraryObject;
    BookmarkList& list = bookmarkList();
    if (list.defaultBookmarkFile.isEmpty()) list.defaultBookmarkFile = m.defaultBookmarkFile;
    if (list.currentBookmarkFile.isEmpty())
        BookmarkLoader(lib, m.appPath).twLoadBookmarks(list, BookmarkLoadMode::LoadDefault, {});
    BookmarkSaver saver(lib, m.appPath);
    // Kept because takeUserFile() changes the current file before the record is written; a failure
    // after that puts the old name back.
    const QString before = list.currentBookmarkFile;
    bool first = false;
    if (saver.needsFileName(list)) {
        // Asking here was a trap: a "No" to the default question left the bookmark in a file
        // the next start never reads.
        first = m.defaultBookmarkFile.compare(DefaultDataFile::bookmarksPath(m.appPath),
                                              Qt::CaseInsensitive) == 0;
        // Reached when the list needs a file name but the user's default is already some other
        // file than the program's own. Only then is the user asked.
        if (!first && !askFileName(list, saver)) return false;
    }
    // Saved first, under the file's lock; then every window is told to reload.
    if ((first && !takeUserFile(list, saver)) || !saver.addBookmarkToFile(list, record)) {
        if (first) list.currentBookmarkFile = before;
        Dialogs::instance().messageBox(
            QStringLiteral("An error occurred while attempting to update") + m.lineBreak +
                QStringLiteral("your Bookmarks. They will not be updated."),
            tw::platform::vbExclamation, kErrorTitle, &window_.mainWindow());
        return false;
    }
    // The default moves only after the record is on disk, so a failed write never leaves the
    // setting pointing at the new file.
    if (first) makeDefault(list.currentBookmarkFile);
    WindowMessages::broadcastBookmarks();
    return true;
}

// Leaves the default file name alone; add() changes that later. The inner block ends the lock
// before the caller goes on to write the record to the same file.
bool BookmarksMenu::takeUserFile(BookmarkList& list, const BookmarkSaver& saver) {
    const Module1& m = module1();
    const QString path = saver.proposedFileName(list, QStringLiteral(".qdf3"));
    {
        // A file of that name from an earlier run is the user's: it is read, not replaced.
        const tw::platform::FileLock lock(path);
        if (lock.failed()) return false;
        // The write is tried only when the file is missing; an existing file skips it and counts
        // as success.
        if (!QFileInfo::exists(path) &&
            !DataFileAccess::replaceFile(
                path, Qdf3Format::write(list.records, 1, m.libraryObject->UserName(), false)))
            return false;
    }
    list.currentBookmarkFile = path;
    return true;
}

// The name is kept in three places: the list, the module and the stored settings. They must change
// together, or this run and the next start would use different files.
void BookmarksMenu::makeDefault(const QString& path) {
    Module1& m = module1();
    bookmarkList().defaultBookmarkFile = path;
    m.defaultBookmarkFile = path;
    m.libraryObject->regWrite(m.userKey, QStringLiteral("User Bookmarks File"), path);
}

// Saves the whole list under the chosen name before making it current. Cancelling returns false
// with the list unchanged, but a failed save leaves by exception, so callers must be ready for
// both.
bool BookmarksMenu::askFileName(BookmarkList& list, BookmarkSaver& saver) {
    const Module1& m = module1();
    Dialogs& dialogs = Dialogs::instance();
    QString chosen = dialogs.saveFileName(
        QStringLiteral("Save Bookmarks"), saver.proposedFileName(list, QStringLiteral(".qdf3")),
        QStringLiteral("Bookmark Files (*.qdf3)"), &window_.mainWindow());
    if (chosen.isEmpty()) return false;
    bool tell = false;
    // The name may come back with .qdf3 added. The flag says whether the user should be told,
    // since the file name then differs from what was typed.
    chosen = BookmarkSaver::withDefaultExtension(chosen, QStringLiteral(".qdf3"), &tell);
    if (tell) {
        dialogs.messageBox(BookmarkSaver::extensionMessage(QStringLiteral(".qdf3")),
                           tw::platform::vbInformation, kTitle, &window_.mainWindow());
    }
    if (!saver.bmkSave(list, chosen))
        throw BrowserError({75, saver.error(), QStringLiteral("TWBR")});
    list.currentBookmarkFile = chosen;
    // Answering No still returns true: the list stays with the chosen file for this run, and only
    // the default is left as it was.
    if (dialogs.messageBox(QStringLiteral("Use this Bookmark file as your") + m.lineBreak +
                               QStringLiteral("Default Bookmark file?"),
                           tw::platform::vbYesNo | tw::platform::vbQuestion, kTitle,
                           &window_.mainWindow()) == tw::platform::vbYes)
        makeDefault(chosen);
    return true;
}

void BookmarksMenu::rereadList() {
    const Module1& m = module1();
    BookmarkList& list = bookmarkList();
    if (!m.libraryObject || list.currentBookmarkFile.isEmpty()) return;
    // An extension that ends in a small "s" marks the encrypted form, which is skipped.
    if (m.libraryObject->getExtension(list.currentBookmarkFile).endsWith(QLatin1Char('s'))) return;
    // Loaded into a separate list so that a failed read cannot damage the one in use. Only the
    // records are moved over at the end; the file names in the shared list stay.
    BookmarkList fresh;
    fresh.defaultBookmarkFile = list.defaultBookmarkFile;
    BookmarkLoader loader(*m.libraryObject, m.appPath);
    loader.twLoadBookmarks(fresh, BookmarkLoadMode::LoadFile, list.currentBookmarkFile);
    if (loader.failed()) return;
    list.records = std::move(fresh.records);
}

void BookmarksMenu::addPage(const QString& url, const QString& title) {
    Module1& m = module1();
    QString page = window_.currentAddress();
    // Blank or otherwise unsuitable pages are dropped here without a message.
    if (!m.libraryObject || !isValidPageUrl(page, 0, m.blankPage)) return;
    try {
        const std::optional<BookmarkRecord> record = BookmarkAdd::record(
            url, title, window_.currentAddress(), window_.web1()->LocationName());
        // An empty record or a failed add ends here, so the note below appears only when the
        // bookmark was really saved.
        if (!record || !add(*record)) return;
        window_.showStatusNote(QStringLiteral("Bookmark added: ") + record->ttl);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("002E"), RuntimeError::from(e));
    }
}

}  // namespace tw::browser
