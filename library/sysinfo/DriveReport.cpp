/*
 * Formats one drive as lines of padded captions and values.
 */
#include "library/sysinfo/DriveReport.h"

#include "library/sysinfo/SysInfoFormat.h"

namespace tw::library {

QString DriveReport::block(const Drive& drive) {
    const QString crlf = QStringLiteral("\r\n");
    // A total of 0 replaces the size by "No disk loaded" and free space, label and serial number
    // by "-", whatever the drive holds in them; root and type are still printed. With any other
    // total, an empty label or serial number leaves nothing after the equals sign.
    const bool loaded = drive.total != 0;
    QString text = crlf;
    text += QStringLiteral("Disk ") + drive.root + QStringLiteral(" :") + crlf;
    text += QStringLiteral("Drive Type        = ") + drive.type + crlf;
    text += QStringLiteral("Total disk space  = ") +
            (loaded ? SysInfoFormat::formatThousands(drive.total) + QStringLiteral(" Bytes")
                    : QStringLiteral("No disk loaded")) +
            crlf;
    text += QStringLiteral("Free disk space   = ") +
            (loaded ? SysInfoFormat::formatThousands(drive.free) + QStringLiteral(" Bytes")
                    : QStringLiteral("-")) +
            crlf;
    text += QStringLiteral("Volumelabel       = ") + (loaded ? drive.label : QStringLiteral("-")) +
            crlf;
    text += QStringLiteral("Serial Number     = ") + (loaded ? drive.serial : QStringLiteral("-")) +
            crlf;
    return text;
}

}  // namespace tw::library
