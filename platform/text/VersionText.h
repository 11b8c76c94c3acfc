#pragma once
// The product's version text: major number, minor as two digits, revision as four digits
// (3, 0, 12 gives "3.00.0012").
#include <QString>

namespace tw::platform {

inline QString versionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QChar('0'))
        .arg(revision, 4, 10, QChar('0'));
}

}  // namespace tw::platform
