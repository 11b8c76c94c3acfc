#pragma once
// The check of a downloaded setup program before it may run: whole (CRC-32 of the
// manifest), the very file the maker published (the SHA-256 of the manifest, whose signature
// was checked when it was read), then placed beside the browser under a free name.
#include <QString>

namespace tw::update {

struct DownloadItem;

class SetupCheck {
public:
    enum Outcome { Passed, Corrupt, HashMismatch, NotPlaced };

    // Checks `setup.localPath`; on success sets setup.ok and setup.placedPath.
    static Outcome run(DownloadItem& setup, const QString& browserFolder);
    // Whether the placed copy is still the file that was verified: checked again just
    // before it is started.
    static bool stillVerified(const DownloadItem& setup);

    // Why the check failed, for the error window.
    static QString description(Outcome outcome);
};

}  // namespace tw::update
