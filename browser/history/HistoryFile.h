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
#include <memory>

namespace tw::platform {
class FileLock;
}

namespace tw::browser {

class HistoryFile {
public:
    // Serialises every change of the file between processes and between callers.
    static std::unique_ptr<platform::FileLock> lock(const QString& path);

    // At least one whole record, the first one beginning with the header text.
    static bool isValid(const QString& path);
    // A file holding only the header record.
    static bool create(const QString& path);
    // True when the file is valid; otherwise a fresh one is made and the result is False.
    static bool ensure(const QString& path);
    // Puts `bytes` (whole records) in place of the file, atomically.
    static bool replace(const QString& path, const QByteArray& bytes);
    // The whole file; false when it cannot be read.
    static bool readAll(const QString& path, QByteArray& bytes);
    static void setReadOnly(const QString& path, bool readOnly);
    // The temporary file a rewrite goes through: the path without its extension + ".tmp".
    static QString tempPathFor(const QString& path);
};

// True when the file exists and is valid; otherwise it is made anew and the result is False.
bool ensureHistoryFile(const QString& path);
// Replaces whatever is there by a file holding only the header. False on failure; the
// browser reports that through its general error report (location "011C").
bool createHistoryFile(const QString& path);

}  // namespace tw::browser
