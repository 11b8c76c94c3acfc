#pragma once
// The version query's answer: a name given by a table of platform ids with their major and
// minor numbers, and the numbers of the running kernel (a platform the table does not name,
// so its name is the plain "Windows").
#include <QString>

namespace tw::library {

class WindowsVersion {
public:
    // Platform ids of the table.
    static constexpr int kWin32s = 0;
    static constexpr int kWindows = 1;
    static constexpr int kWindowsNT = 2;
    // What the table answers for any platform it does not name.
    static constexpr int kOther = -1;

    static QString name(int platform, int major, int minor);
    // The major and minor numbers at the start of a kernel release ("6.1.0-13-amd64").
    static bool kernelNumbers(const QString& release, int& major, int& minor);
};

}  // namespace tw::library
