#pragma once
// The file check shared by the data-file operations: can the file be opened for reading,
// and is it empty? Failures carry the classic error numbers the callers expect.
#include <QString>
#include <QtGlobal>

namespace tw::library {

class FileProbe {
public:
    // Error numbers of the file check.
    static constexpr qint32 kFileNotFound = 53;
    static constexpr qint32 kAccessError = 75;
    static constexpr qint32 kPathNotFound = 76;
    static constexpr qint32 kDeviceError = 57;
    static constexpr qint32 kBadFileName = 64;
    static constexpr qint32 kTooManyFiles = 67;

    // Opens `path` for reading and closes it again. True when that works; `ercd` is then -1
    // for an empty file and 0 otherwise. Else `ercd` is the error number and the result
    // false. Only regular files count as files: a folder, a pipe or a device gives 75
    // (and nothing waits on a pipe).
    static bool probeFile(const QString& path, qint32& ercd);
    // Whether something already lives under `path`, so a new file must not take the name:
    // a readable file, a folder, or any other entry, an unreadable file or a dangling
    // link included.
    static bool isTaken(const QString& path);
    // The error number for a failed open of `path` with this errno.
    static qint32 errorNumberFor(int error, const QString& path);
};

}  // namespace tw::library
