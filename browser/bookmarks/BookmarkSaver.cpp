/*
 * Turns the bookmark list into file bytes and puts them in place of the old file, choosing plain
 * or encrypted writing by the target's name. A plain save writes the list as it stands, while
 * adding a record or making an editor change goes through rewriteUnderLock, which reads the file,
 * takes over foreign changes, applies the new one and writes, all under one lock. Failures leave
 * their reason in error_, which the public writing calls clear first, so it must be read before
 * the next of them.
 */
#include "browser/bookmarks/BookmarkSaver.h"

#include <QFileInfo>

#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "platform/files/FileLock.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {
const QString kLockFailed = QStringLiteral("the bookmark file is in use by another program");
}  // namespace

BookmarkSaver::BookmarkSaver(TidewakeL& library, QString appPath)
    : library_(library), appPath_(std::move(appPath)) {}

// The comparison ignores letter case, so a differently typed path to the default file still counts
// as the default.
bool BookmarkSaver::needsFileName(const BookmarkList& list) const {
    const QString& current = list.currentBookmarkFile;
    return current.isEmpty() ||
           current.compare(DefaultDataFile::bookmarksPath(appPath_), Qt::CaseInsensitive) == 0;
}

// A current file "/a/my.qdf3" gives "/a/my.htm" for ".htm", but is proposed unchanged for ".qdf3s"
// too, since that also starts with ".qdf3".
QString BookmarkSaver::proposedFileName(const BookmarkList& list, const QString& extension) const {
    if (needsFileName(list))
        return appPath_ + QStringLiteral("twbmk_") + library_.UserName() + extension;
    // An export is proposed beside the bookmark file, never over it.
    if (!extension.startsWith(QLatin1String(".qdf3")))
        return withDefaultExtension(list.currentBookmarkFile, extension);
    return list.currentBookmarkFile;
}

bool BookmarkSaver::holdsBookmarks(const BookmarkList& list, const QString& path) const {
    const QFileInfo target(path);
    for (const QString& own : {list.currentBookmarkFile, list.defaultBookmarkFile}) {
        if (own.isEmpty()) continue;
        // Absolute paths also match files that do not exist yet; canonical paths, which need an
        // existing file, catch the same file reached through a symbolic link.
        const QFileInfo file(own);
        if (target.absoluteFilePath() == file.absoluteFilePath() ||
            (target.exists() && target.canonicalFilePath() == file.canonicalFilePath()))
            return true;
    }
    if (!target.exists()) return false;
    QList<BookmarkRecord> records{BookmarkRecord{}};
    // The records read here are thrown away: only whether the file loads as bookmarks counts.
    return BookmarkLoader(library_, appPath_).readBookmarkFile(path, records);
}

QString BookmarkSaver::withDefaultExtension(const QString& name, const QString& extension,
                                            bool* tell) {
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot must lie past the first character of the file name, so "dir.d/list" and "dir/.list"
    // have no extension and get the new one appended. "list.txt" becomes "list.qdf3" and sets
    // tell; a name without an extension does not.
    const bool hasExtension = dot > slash + 1;
    const QString typed = hasExtension ? name.mid(dot + 1).toLower() : QString();
    if (tell) {
        *tell = hasExtension && typed != QLatin1String("qdf3") && typed != QLatin1String("qdf3s") &&
                typed != QLatin1String("qdf");
    }
    return (hasExtension ? name.left(dot) : name) + extension;
}

QString BookmarkSaver::extensionMessage(const QString& extension) {
    return QStringLiteral(
               "Your Bookmark file will be saved with the default extension\nfor Tidewake ") +
           (extension == QLatin1String(".qdf3s") ? QStringLiteral("Encrypted Bookmarks (.qdf3s).")
                                                 : QStringLiteral("Bookmarks (.qdf3)."));
}

bool BookmarkSaver::bmkSave(const BookmarkList& list, const QString& path) {
    error_.clear();
    const bool alternate = !path.isEmpty();
    const QString target = alternate ? path : list.currentBookmarkFile;
    if (target.isEmpty()) {
        error_ = QStringLiteral("no bookmark file to write");
        return false;
    }
    // Writing starts at entry 1 because entry 0 is only the root.
    const QByteArray bytes = Qdf3Format::write(list.records, 1, library_.UserName(), alternate);
    const tw::platform::FileLock lock(target);
    if (lock.failed()) {
        error_ = kLockFailed;
        return false;
    }
    return writeFile(target, bytes);
}

bool BookmarkSaver::isEncrypted(const QString& path) const {
    const QString extension = library_.getExtension(path);
    return extension.startsWith(QLatin1String("qdf")) && extension.endsWith(QLatin1Char('s'));
}

// Takes no lock itself: bmkSave and rewriteUnderLock already hold the one for the target when they
// call it.
bool BookmarkSaver::writeFile(const QString& target, const QByteArray& bytes) {
    // An encrypted file stays encrypted under the key it holds: plain text never takes its place.
    if (isEncrypted(target)) {
        const DataFileAccess access(library_, appPath_);
        return access.rewriteEncrypted(bytes, QStringLiteral("qdf3"), target, &error_);
    }
    return DataFileAccess::replaceFile(target, bytes, &error_);
}

QString BookmarkSaver::saveEncrypted(const BookmarkList& list, const QString& chosenName,
                                     const QStringList& inUse) {
    error_.clear();
    cancelled_ = false;
    const QString key = library_.getEncKey().trimmed();
    // A key of blanks only counts as empty and ends the save as cancelled, with no error text.
    if (key.isEmpty()) {
        cancelled_ = true;
        return QString();
    }
    QString plainName = chosenName;
    // "list.qdf3s" becomes "list.qdf3" here, and the "s" goes to getUniqueFileName as the suffix
    // to add.
    if (plainName.endsWith(QLatin1Char('s'))) plainName.chop(1);
    const QString target = library_.getUniqueFileName(plainName, QStringLiteral("s"));
    if (target.isEmpty()) {
        error_ = QStringLiteral("no free file name");
        return QString();
    }
    // The header is the one of a plain save to the chosen name.
    const QByteArray plain = Qdf3Format::write(list.records, 1, library_.UserName(), true);
    const DataFileAccess access(library_, appPath_);
    const tw::platform::FileLock lock(target);
    if (lock.failed()) {
        error_ = kLockFailed;
        return QString();
    }
    if (!access.writeEncrypted(plain, QStringLiteral("qdf3"), key, target, &error_)) {
        return QString();
    }
    // The plain file goes only after the encrypted one is written; the failure returns above leave
    // it in place. Names in inUse are compared as exact text, so they must be spelled like
    // plainName.
    if (QFileInfo::exists(plainName) && !inUse.contains(plainName)) library_.wipe(plainName);
    return target;
}

bool BookmarkSaver::addBookmarkToFile(BookmarkList& list, const BookmarkRecord& record) {
    error_.clear();
    if (needsFileName(list)) {
        error_ = QStringLiteral("no bookmark file of the user's to add to");
        return false;
    }
    // The record goes after what the file holds now, never after a list that missed a change.
    QList<BookmarkRecord> base = list.records;
    return rewriteUnderLock(list, base, true, [&](bool) {
        list.records.append(record);
        // Only the new last entry needs its kind worked out.
        list.deriveKinds(list.records.size() - 1);
        return true;
    });
}

namespace {
// Records compared as the file holds them (the editor's keys are not stored).
bool sameAsFile(const QList<BookmarkRecord>& a, const QList<BookmarkRecord>& b) {
    if (a.size() != b.size()) return false;
    // Entry 0 is skipped, and kinds are not compared because they follow from the addresses.
    for (qsizetype i = 1; i < a.size(); ++i) {
        const BookmarkRecord &x = a[i], &y = b[i];
        if (x.lev != y.lev || x.ttl != y.ttl || x.url != y.url || x.com != y.com || x.dat != y.dat)
            return false;
    }
    return true;
}
}  // namespace

bool BookmarkSaver::changeFile(BookmarkList& list, QList<BookmarkRecord>& base,
                               const std::function<bool(bool outside)>& change) {
    error_.clear();
    // Without a current file there is nothing to lock or read again, so the change is told that
    // nothing came from outside.
    if (list.currentBookmarkFile.isEmpty()) {
        if (!change(false)) return false;
        base = list.records;
        return bmkSave(list);
    }
    return rewriteUnderLock(list, base, false, change);
}

bool BookmarkSaver::rewriteUnderLock(BookmarkList& list, QList<BookmarkRecord>& base, bool mustRead,
                                     const std::function<bool(bool outside)>& change) {
    const QString target = list.currentBookmarkFile;
    {
        const tw::platform::FileLock lock(target);
        if (lock.failed()) {
            error_ = kLockFailed;
            return false;
        }
        QList<BookmarkRecord> records{BookmarkRecord{}};
        const BookmarkLoader loader(library_, appPath_);
        // A missing file counts as unreadable: with mustRead it fails, otherwise the change is
        // made to the list in memory and the file is written from it.
        const bool readable = QFileInfo::exists(target) && loader.readBookmarkFile(target, records);
        if (mustRead && !readable) {
            error_ = QStringLiteral("the bookmark file could not be read");
            return false;
        }
        // The file is compared with base, not with the list, so the list's own unsaved differences
        // are not taken for another writer's work.
        const bool outside = readable && !sameAsFile(records, base);
        if (outside) {
            list.records = std::move(records);
            list.deriveKinds();
        }
        // Set before the change is made: if the change or the write then fails, base already
        // includes the outside records, and a later call with it does not report them as new
        // again.
        if (readable) base = list.records;
        // A refusal writes nothing, yet the list keeps any records just taken over from the file.
        if (!change(outside)) return false;
        const QByteArray bytes = Qdf3Format::write(list.records, 1, library_.UserName(), false);
        if (!writeFile(target, bytes)) return false;
    }
    // Reached only after a successful write and outside the lock's block, so base does not advance
    // to a list that never got to the file.
    base = list.records;
    return true;
}

}  // namespace tw::browser
