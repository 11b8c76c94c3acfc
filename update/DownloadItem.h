#pragma once
// One entry of the update program's download list: 0 the manifest, 1 the setup program,
// 2 onward the components that can be updated (listed, not downloaded).
#include <QString>

namespace tw::update {

struct DownloadItem {
    QString url;         // empty for component entries
    QString fileName;    // last segment of the url; a component's program name in lower case
    QString localPath;   // where the download was stored
    QString placedPath;  // where the verified setup program was copied for installation
    QString version;     // announced version (component entries)
    QString crc;         // announced CRC-32, 8 upper-case hexadecimal digits (setup entry)
    QString sha256;      // announced SHA-256, 64 hexadecimal digits (setup entry)
    bool ok = false;     // manifest read; setup program verified
};

}  // namespace tw::update
