/*
 * Holds two independent parts: a table from platform and version numbers to a name, and a reader
 * for the numbers at the start of a kernel release. Numbers the table does not know give the plain
 * "Windows" and no error.
 */
#include "library/sysinfo/WindowsVersion.h"

#include <QRegularExpression>

namespace tw::library {

QString WindowsVersion::name(int platform, int major, int minor) {
    const QString windows = QStringLiteral("Windows");
    switch (platform) {
        case kWin32s:
            return windows + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') +
                   QString::number(minor);
        case kWindows:
            if (major != 4) return windows;
            if (minor == 0) return QStringLiteral("Windows 95");
            if (minor == 10) return QStringLiteral("Windows 98");
            if (minor == 90) return QStringLiteral("Windows Me");
            return windows;
        case kWindowsNT:
            // Every minor number of 3 and 4 gets the same name, while 5 is told apart by it: 5.1
            // is XP, and 5.2 falls through to "Windows".
            if (major == 3) return QStringLiteral("Windows NT 3.51");
            if (major == 4) return QStringLiteral("Windows NT 4.0");
            if (major == 5 && minor == 0) return windows + QStringLiteral(" 2000");
            if (major == 5 && minor == 1) return windows + QStringLiteral(" XP");
            return windows;
        default:
            return windows;
    }
}

bool WindowsVersion::kernelNumbers(const QString& release, int& major, int& minor) {
    // Six digits at most keep toInt within range. Without a match, `major` and `minor` are left as
    // the caller set them.
    static const QRegularExpression numbers(QStringLiteral("^(\\d{1,6})\\.(\\d{1,6})"));
    const QRegularExpressionMatch match = numbers.match(release);
    if (!match.hasMatch()) return false;
    major = match.captured(1).toInt();
    minor = match.captured(2).toInt();
    return true;
}

}  // namespace tw::library
