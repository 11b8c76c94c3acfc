#pragma once
// The update manifest "updchk.qdf": which components the server offers, and the one setup
// program that brings them all up to date.
#include <QList>
#include <QString>

#include "update/DownloadItem.h"

namespace tw::platform {
class PrivateProfile;
}

namespace tw::update {

class UpdateInventory;

class UpdateManifest {
public:
    enum Result { Unusable = 0, UpdatesAvailable = 1, UpToDate = 2, NotAvailable = 3 };

    // Reads the manifest at `path` against the installed versions. `list` must hold the
    // manifest's entry; entry 1 and the component entries are replaced, and entry 0's ok
    // flag tells whether the manifest could be used.
    static Result evaluate(const QString& path, const UpdateInventory& installed,
                           QList<DownloadItem>& list);

    // evaluate() for a manifest the program may act on: signed as a whole with the maker's
    // key, and of a release not older than the one installed last. Anything else is
    // unusable, as is an older manifest whose signature covers only the setup fields.
    static Result evaluateSigned(const QString& path, const UpdateInventory& installed,
                                 QList<DownloadItem>& list, const QString& publicKeyHex);

    // The same for a manifest already read, `fileSize` bytes long.
    static Result evaluate(const tw::platform::PrivateProfile& manifest, qint64 fileSize,
                           const UpdateInventory& installed, QList<DownloadItem>& list);

    // The release serial: a positive number of ASCII digits, else 0.
    static qint64 serialOf(const QString& text);

    // The setup program's address: http or https, and a last segment that names a file.
    // Gives that file name, or "" when the address fails.
    static QString setupFileName(const QString& url);
    // The CRC text trimmed and in capitals when it is 8 hexadecimal digits, else "".
    static QString normalizedCrc(const QString& crc);
};

}  // namespace tw::update
