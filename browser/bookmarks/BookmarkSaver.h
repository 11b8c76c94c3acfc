#pragma once
// Writing the bookmark list back to its qdf3 file, plain or encrypted. Every write replaces
// the file whole (a crash leaves the old or the new file) and holds the file's advisory
// lock, so processes sharing the file take turns.
#include <QString>
#include <QStringList>
#include <functional>

#include "browser/bookmarks/BookmarkList.h"

class TidewakeL;

namespace tw::browser {

class BookmarkSaver {
public:
    BookmarkSaver(TidewakeL& library, QString appPath);

    // True when a save without a path must first ask the user for a file name: there is
    // no current file, or it is the default file of the program folder.
    bool needsFileName(const BookmarkList& list) const;

    // The name the save dialog proposes: for a list from the default file (or none) the
    // program folder + "twbmk_" + the user name + `extension` (".qdf3", ".htm"), else the
    // current file (for the HTML export its name with `extension`).
    QString proposedFileName(const BookmarkList& list, const QString& extension) const;
    // `path` is the current or the default bookmark file, or another file of bookmarks: an
    // export must not replace it.
    bool holdsBookmarks(const BookmarkList& list, const QString& path) const;
    // `name` with its extension replaced by `extension` (".qdf3" or ".qdf3s"). `tell` becomes
    // true when the typed extension was none of "qdf3", "qdf3s" and "qdf": the user is told
    // with extensionMessage().
    static QString withDefaultExtension(const QString& name, const QString& extension,
                                        bool* tell = nullptr);
    static QString extensionMessage(const QString& extension);

    // Writes the list to `path`, or to currentBookmarkFile when `path` is empty. A given
    // path gets " (alternate file)" on its header line. An encrypted file (".qdf3s") is
    // written encrypted with the key it already holds. False on a write error (error()
    // says which); the caller reports it with the code "0217".
    bool bmkSave(const BookmarkList& list, const QString& path = QString());
    // An encrypted bookmark file by its name (".qdf3s").
    bool isEncrypted(const QString& path) const;

    // Save Encrypted: asks the library for a key (an empty key ends it, cancelled()), then
    // writes the list encrypted under getUniqueFileName(name without its final "s", "s"). A
    // plain file of the name without the "s" is wiped afterwards: no readable copy stays
    // beside the encrypted one, unless it is one of `inUse` (the bookmark file the user goes
    // on with). Returns the path written, empty when nothing was written.
    QString saveEncrypted(const BookmarkList& list, const QString& chosenName,
                          const QStringList& inUse = {});

    // Adds one record to the end of the current bookmark file: under the file's lock the
    // file is read again (another process may have changed it), the record appended, the
    // file written and `list` replaced by the result. False when there is no current file of
    // the user's to write to (needsFileName()) or on a read or write error.
    bool addBookmarkToFile(BookmarkList& list, const BookmarkRecord& record);

    // One change of the editor, made to the file as it is now: under the file's lock the file
    // is read again; when another writer changed it since `base`, the list becomes the
    // file's records first and `change(true)` must find its targets again. The changed list is
    // written and `base` becomes it. Without a current file the change is made to the list
    // and the list written with bmkSave. False when `change` returns false (nothing written)
    // or on a read or write error.
    bool changeFile(BookmarkList& list, QList<BookmarkRecord>& base,
                    const std::function<bool(bool outside)>& change);

    const QString& error() const { return error_; }
    bool cancelled() const { return cancelled_; }

private:
    // `bytes` (a plain qdf3 file) written whole over `target`, encrypted when it is.
    bool writeFile(const QString& target, const QByteArray& bytes);
    // Under the file's lock: the file read again (and taken as the list when it differs from
    // `base`), `change` made, the list written. An unreadable file fails when `mustRead`,
    // else the change is made to the list as it is.
    bool rewriteUnderLock(BookmarkList& list, QList<BookmarkRecord>& base, bool mustRead,
                          const std::function<bool(bool outside)>& change);

    TidewakeL& library_;
    QString appPath_;
    QString error_;
    bool cancelled_ = false;
};

}  // namespace tw::browser
