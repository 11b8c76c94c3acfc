#pragma once
// Removes a file so that its old content is overwritten first: every 4096-byte block of it,
// and one block past its end, is written over four times ("$", code 18, tab, NUL) before
// the file is deleted.
#include <QString>

namespace tw::library {

class FileWiper {
public:
    static constexpr int kBlockLength = 4096;
    static constexpr char kPasses[4] = {'$', char(18), '\t', '\0'};

    // True when every overwrite pass went through and the file is gone. The file is deleted
    // even when overwriting fails. A link is deleted itself: what it points to stays
    // untouched.
    static bool wipe(const QString& filename);
};

}  // namespace tw::library
