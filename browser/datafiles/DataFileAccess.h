#pragma once
// Reading and replacing the user's data files (bookmarks, links) through the library's
// file check and encryption, so that nothing is ever lost half-written and no decrypted
// text is left beside the user's file.
#include <QByteArray>
#include <QString>
#include <functional>

class TidewakeL;

namespace tw::browser {

class DataFileAccess {
public:
    // `appPath` is the program folder, where private temporary copies go.
    DataFileAccess(TidewakeL& library, QString appPath);

    struct Checked {
        bool valid = false;  // the library's file check accepted the file
        QString twType;      // e.g. "qdf3"
        QByteArray bytes;    // the plain content, read only when valid
    };
    // Runs the library's file check on `path` and reads the plain content. An encrypted file
    // is first copied into the program folder (mode 0600) so that its decrypted working copy
    // lands there too; both copies are wiped after reading. `tag` names the temporary files.
    Checked readChecked(const QString& path, const QString& tag) const;

    // Writes `bytes` to a temporary file in the same folder and renames it over `path`.
    static bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // Encrypts `plain` (a file of type `extension`, e.g. "qdf3") with `key` through the
    // library and puts the encrypted file at `target`, replacing it whole. The plain text
    // only ever lives in a private temporary file of the program folder, which is wiped.
    bool writeEncrypted(const QByteArray& plain, const QString& extension, const QString& key,
                        const QString& target, QString* error = nullptr) const;
    // The same with the key that the encrypted file `target` already holds: a changed file
    // stays encrypted under its own key, which only the library ever sees.
    bool rewriteEncrypted(const QByteArray& plain, const QString& extension, const QString& target,
                          QString* error = nullptr) const;

    // A new empty file with mode 0600 named by makeTempName; empty text when none is free.
    static QString createPrivateTempFile(const QString& folder, const QString& tag,
                                         const QString& extension);

private:
    // `encrypt` makes the encrypted copy of the plain file it is given, as encryptToFile does.
    bool writeSealed(const QByteArray& plain, const QString& extension, const QString& target,
                     const std::function<bool(QString& input)>& encrypt, QString* error) const;

    TidewakeL& library_;
    QString appPath_;
};

}  // namespace tw::browser
