#pragma once
// Reading and writing the links file (qdf4, encrypted qdf4s). Writes replace the file whole
// under its advisory lock; the questions and dialogs around them belong to the callers.
#include <QList>
#include <QString>

#include "browser/datafiles/DefaultDataFile.h"
#include "browser/links/LinkRecord.h"
#include "browser/links/LinksList.h"

class TidewakeL;

namespace tw::browser {

class LinksFile {
public:
    LinksFile(TidewakeL& library, QString appPath);

    enum class ReadStatus {
        Read,           // the file was read (it may hold no link)
        NoDefaultFile,  // the default links file was missing and could not be written
        NotValid,       // the library's file check refused the file: no links, no message
        WrongType,      // a valid data file, but not a links file
    };
    // Replaces `links` by the links of `path` (index 0 empty) and returns the index of the
    // last link; 0 or less means none.
    qint32 readLinks(QList<LinkRecord>& links, const QString& path, ReadStatus* status = nullptr);

    enum class WriteStatus { Written, NoKey, Failed, NotRead };
    // Writes `links` (index 0 first) to `path`. Encrypted: the key comes from the library
    // (an empty key writes nothing); the plain name is `path` without the final "s" of an
    // encrypted name, the encrypted file goes to getUniqueFileName(plain name, "s") (an
    // existing encrypted file is never overwritten) and a plain file of the plain name is
    // wiped afterwards. `writtenPath` receives the file written.
    WriteStatus writeLinks(const QList<LinkRecord>& links, const QString& path, bool encrypted,
                           bool alternate = false, QString* writtenPath = nullptr);

    // Adds one link at the end of the links file `path`, in the file's own form (an
    // encrypted file stays encrypted, under the name writeLinks gives it): under the file's
    // lock the file is read again, the link appended and the file written. `result` receives
    // the links now in the file, `status` why it failed (NotRead: the file could not be
    // read), `writtenPath` the file written.
    bool addLinkToFile(const QString& path, const LinkRecord& link,
                       QList<LinkRecord>* result = nullptr, WriteStatus* status = nullptr,
                       QString* writtenPath = nullptr);

    // True when `path` names an encrypted links file (".qdf4s").
    bool isEncrypted(const QString& path) const;

    // The default links file failed the type test: both paths are cleared and the settings
    // value "User Links File" under `userKey` is written empty. The caller shows
    // invalidDefaultMessage().
    void forgetInvalidDefault(LinksList& state, const QString& userKey);

    void setDefaultFileReport(DefaultDataFile::FailureReport report) {
        report_ = std::move(report);
    }

    static QString invalidDefaultMessage();
    static QString invalidChosenMessage();

private:
    TidewakeL& library_;
    QString appPath_;
    DefaultDataFile::FailureReport report_;
};

}  // namespace tw::browser
