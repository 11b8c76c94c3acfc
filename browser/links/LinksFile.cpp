/*
 * Reads, writes and extends links files, with the library supplying the file check, the key and
 * the user name. A read passes the default-file step, the file check and the type test before
 * Qdf4Format parses the bytes. A write builds the whole file text, then either replaces the plain
 * file or puts an encrypted one under a new name. addLinkToFile joins the two under one lock, and
 * outcomes come back as status values, so that callers decide what to tell the user.
 */
#include "browser/links/LinksFile.h"

#include <QFile>

#include "browser/datafiles/DataFileAccess.h"
#include "browser/links/Qdf4Format.h"
#include "platform/files/FileLock.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

LinksFile::LinksFile(TidewakeL& library, QString appPath)
    : library_(library), appPath_(std::move(appPath)) {}

QString LinksFile::invalidDefaultMessage() {
    return QStringLiteral(
        "Your default Link file is invalid.\nPlease load another from the\nCustomize Links "
        "dialog box.");
}

QString LinksFile::invalidChosenMessage() {
    return QStringLiteral(
        "The file you chose was not a valid\nTidewake Links file. \nPlease try again.");
}

// The list is emptied before the first check, so a failed read leaves no old links behind. An
// empty list returns 0 and not -1; four entries (the empty one and three links) return 3.
qint32 LinksFile::readLinks(QList<LinkRecord>& links, const QString& path, ReadStatus* status) {
    auto finish = [&](ReadStatus s) {
        if (status) *status = s;
        return links.isEmpty() ? 0 : static_cast<qint32>(links.size()) - 1;
    };
    links.clear();
    if (!DefaultDataFile::ensureDefaultDataFile(appPath_, path, QStringLiteral("CUSTOM"),
                                                report_)) {
        return finish(ReadStatus::NoDefaultFile);
    }
    const DataFileAccess access(library_, appPath_);
    const DataFileAccess::Checked file = access.readChecked(path, QStringLiteral("lnk"));
    if (!file.valid) return finish(ReadStatus::NotValid);
    if (!file.twType.startsWith(QLatin1String("qdf4"))) return finish(ReadStatus::WrongType);
    links = Qdf4Format::read(file.bytes);
    return finish(ReadStatus::Read);
}

bool LinksFile::isEncrypted(const QString& path) const {
    return library_.getExtension(path).compare(QLatin1String("qdf4s"), Qt::CaseInsensitive) == 0;
}

LinksFile::WriteStatus LinksFile::writeLinks(const QList<LinkRecord>& links, const QString& path,
                                             bool encrypted, bool alternate, QString* writtenPath) {
    if (path.isEmpty()) return WriteStatus::Failed;
    const QByteArray plain = Qdf4Format::write(links, library_.UserName(), alternate);
    if (!encrypted) {
        const tw::platform::FileLock lock(path);
        if (lock.failed() || !DataFileAccess::replaceFile(path, plain)) return WriteStatus::Failed;
        if (writtenPath) *writtenPath = path;
        return WriteStatus::Written;
    }
    // The key comes before any write or wipe, so NoKey leaves the files as they were; a key of
    // spaces only counts as empty.
    const QString key = library_.getEncKey().trimmed();
    if (key.isEmpty()) return WriteStatus::NoKey;
    QString plainName = path;
    // my.qdf4s becomes my.qdf4, which is both the base for the new name and the plain file to
    // wipe.
    if (isEncrypted(plainName)) plainName.chop(1);
    const QString target = library_.getUniqueFileName(plainName, QStringLiteral("s"));
    if (target.isEmpty()) return WriteStatus::Failed;
    const DataFileAccess access(library_, appPath_);
    {
        // The lock ends with this block, before the wipe; a failed write returns here and leaves
        // the plain file in place.
        const tw::platform::FileLock lock(target);
        if (lock.failed() || !access.writeEncrypted(plain, QStringLiteral("qdf4"), key, target)) {
            return WriteStatus::Failed;
        }
    }
    // The links now live encrypted; a plain copy under the plain name would give them away.
    if (QFile::exists(plainName)) library_.wipe(plainName);
    if (writtenPath) *writtenPath = target;
    return WriteStatus::Written;
}

bool LinksFile::addLinkToFile(const QString& path, const LinkRecord& link,
                              QList<LinkRecord>* result, WriteStatus* status,
                              QString* writtenPath) {
    auto fail = [&](WriteStatus s) {
        if (status) *status = s;
        return false;
    };
    if (path.isEmpty()) return fail(WriteStatus::Failed);
    const bool encrypted = isEncrypted(path);
    // Held from the read to the write, so a link added meanwhile by another holder of this lock is
    // not lost.
    const tw::platform::FileLock lock(path);
    if (lock.failed()) return fail(WriteStatus::Failed);
    QList<LinkRecord> links;
    ReadStatus read = ReadStatus::NotValid;
    readLinks(links, path, &read);
    // Writing after a refused read would replace the file's links by this one link.
    if (read != ReadStatus::Read) return fail(WriteStatus::NotRead);
    // As the links bar shows them: links without a name are never shown, so they are not
    // carried on (otherwise each add would leave one more empty record in the file).
    QList<LinkRecord> shown{LinkRecord{}};
    for (qsizetype i = 1; i < links.size(); ++i) {
        if (!links.at(i).name.isEmpty()) shown.append(links.at(i));
    }
    links = std::move(shown);
    links.append(link);
    if (encrypted) {
        const WriteStatus written = writeLinks(links, path, true, false, writtenPath);
        if (written != WriteStatus::Written) return fail(written);
    } else {
        // Not through writeLinks, which would take the lock on this path a second time.
        if (!DataFileAccess::replaceFile(path,
                                         Qdf4Format::write(links, library_.UserName(), false))) {
            return fail(WriteStatus::Failed);
        }
        if (writtenPath) *writtenPath = path;
    }
    if (status) *status = WriteStatus::Written;
    if (result) *result = links;
    return true;
}

// The links in memory and sessionLinksFile stay as they are.
void LinksFile::forgetInvalidDefault(LinksList& state, const QString& userKey) {
    state.defaultLinksFile.clear();
    state.currentLinksFile.clear();
    library_.regWrite(userKey, QStringLiteral("User Links File"), QString(), 1);
}

}  // namespace tw::browser
