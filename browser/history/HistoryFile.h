#pragma once
// The history file on disk. Between uses it is read-only (mode 0400); a writer makes it
// writable first and read-only again when done. Whole-file changes go to a temporary file
// in the same folder that is renamed over the old one, so a crash leaves the old file or
// the new one, never a half-written one.
//
// The class's members expect the caller to hold the file's lock (HistoryFile::lock); the free
// functions take it themselves.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace tw::platform {
class FileLock;
}

namespace tw::browser {

class HistoryFile {
public:
    // Serialises every change of the file between processes and between callers.
    static std::unique_ptr<platform::FileLock> lock(const QString& path);

    enum class State {
        Valid,        // at least one whole record, the first one beginning with the header text
        Missing,      // no file of that name
        WrongHeader,  // read whole, and not a history file (or cut inside its first record)
        Unreadable,   // could not be opened or read now (EMFILE, EIO, EACCES, ...): left alone
    };
    static State check(const QString& path);
    static bool isValid(const QString& path) { return check(path) == State::Valid; }
    // A file holding only the header record.
    static bool create(const QString& path);
    // Told when create() fails; the program reports it as a run-time error.
    static void setCreateFailureReport(std::function<void()> report);
    enum class Ensured { Valid, MadeAnew, Failed };
    // A missing file or one with a wrong header is made anew; one that cannot be read now
    // is never replaced (Failed, nothing changed).
    static Ensured ensure(const QString& path);
    // Makes the next `count` opens of check() fail with `error`; tests use it to stand for a
    // passing failure of the system.
    static void failNextChecks(int count, int error);
    // Puts `bytes` (whole records) in place of the file, atomically.
    static bool replace(const QString& path, const QByteArray& bytes);
    // The whole file; false when it cannot be read.
    static bool readAll(const QString& path, QByteArray& bytes);
    static void setReadOnly(const QString& path, bool readOnly);
    // The temporary file a rewrite goes through: the path without its extension + ".tmp".
    static QString tempPathFor(const QString& path);
};

// True when the file exists and is valid; a missing or wrong file is made anew (False).
bool ensureHistoryFile(const QString& path);
// Replaces whatever is there by a file holding only the header. False on failure; the
// browser reports that through its general error report (location "011C").
bool createHistoryFile(const QString& path);

}  // namespace tw::browser
