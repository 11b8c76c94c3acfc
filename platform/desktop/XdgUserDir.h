#pragma once
// The user's named folders as the desktop keeps them (xdg-user-dir DESKTOP, DOWNLOAD, ...).
#include <QString>

namespace tw::platform {

class XdgUserDir {
public:
    // The folder xdg-user-dir names, without a trailing slash; empty when it names none
    // (not installed, failed, or a relative answer).
    static QString folder(const QString& name);
};

}  // namespace tw::platform
