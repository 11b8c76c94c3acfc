/*
 * Decides whether a downloaded setup program may be started. run() tests size, CRC-32 and SHA-256,
 * then places the copy, stopping at the first failure. It leaves its result in the DownloadItem,
 * from which stillVerified() later hashes the placed copy again.
 */
#include "update/SetupCheck.h"

#include <QFileInfo>

#include "update/DownloadItem.h"
#include "update/FileCrc32.h"
#include "update/SetupPlacement.h"
#include "update/SetupSignature.h"

namespace tw::update {

SetupCheck::Outcome SetupCheck::run(DownloadItem& setup, const QString& browserFolder) {
    // Cleared first, so a pass from an earlier run cannot outlive a failure in this one.
    setup.ok = false;
    const QFileInfo file(setup.localPath);
    if (!file.isFile() || file.size() < 1) return Corrupt;
    const auto crc = FileCrc32::of(setup.localPath);
    if (!crc || FileCrc32::text(*crc).compare(setup.crc, Qt::CaseInsensitive) != 0) return Corrupt;
    const QString sha = SetupSignature::fileSha256(setup.localPath);
    // An unreadable file hashes to "", which would equal an empty announced checksum without the
    // first test.
    if (sha.isEmpty() || sha.compare(setup.sha256.trimmed(), Qt::CaseInsensitive) != 0) {
        return HashMismatch;
    }
    if (browserFolder.isEmpty()) return NotPlaced;
    const QString target = SetupPlacement::target(browserFolder, setup.fileName);
    if (!SetupPlacement::place(setup.localPath, target)) return NotPlaced;
    // Set only after placing, so ok also means that a copy exists for stillVerified() to read.
    setup.ok = true;
    setup.placedPath = target;
    return Passed;
}

bool SetupCheck::stillVerified(const DownloadItem& setup) {
    if (!setup.ok || setup.placedPath.isEmpty()) return false;
    const QString sha = SetupSignature::fileSha256(setup.placedPath);
    return !sha.isEmpty() && sha.compare(setup.sha256.trimmed(), Qt::CaseInsensitive) == 0;
}

QString SetupCheck::description(Outcome outcome) {
    switch (outcome) {
        case Passed:
            return QString();
        case Corrupt:
            return QStringLiteral("The downloaded file was corrupt");
        case HashMismatch:
            return QStringLiteral(
                "The downloaded file is not the one the update information describes (its "
                "SHA-256 checksum differs), so it will not be run");
        case NotPlaced:
            return QStringLiteral("The downloaded file could not be copied to the Tidewake folder");
    }
    return QString();
}

}  // namespace tw::update
