#pragma once
// The name of the desktop program that would open an address of a given scheme, as the
// user knows it (the Name of its desktop entry), to say who gets an address before it leaves.
#include <QString>

namespace tw::platform {

class UrlHandlerName {
public:
    // Empty when no program is set for the scheme.
    static QString forScheme(const QString& scheme);
    // The Name= of a desktop entry file id ("org.example.Mail.desktop") found in the XDG
    // data folders; empty when there is none.
    static QString desktopEntryName(const QString& desktopFileId);
};

}  // namespace tw::platform
