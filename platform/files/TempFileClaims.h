#pragma once
// Temporary files of the program folder ("twt_*") that a running copy still uses. A copy
// claims each file it makes with a shared lock on it, held until it lets go (or ends), so
// that a window closing in another copy leaves the file alone.
#include <QString>

namespace tw::platform {

class TempFileClaims {
public:
    // Keeps a shared lock on `path` for this process; false when the file cannot be opened.
    static bool claim(const QString& path);
    static void release(const QString& path);
    // Removes `path` unless a running copy (this one included) has claimed it. Links are
    // removed themselves, never followed.
    static bool removeUnlessInUse(const QString& path);
};

}  // namespace tw::platform
