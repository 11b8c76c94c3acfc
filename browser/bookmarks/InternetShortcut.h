#pragma once
// A favourite's .url file: an initialisation file naming the address.
#include <QString>

namespace tw::browser {

class InternetShortcut {
public:
    // "BASEURL" of [DEFAULT], else "URL" of [InternetShortcut], trimmed; empty when neither.
    static QString readInternetShortcut(const QString& path);
    static QString loadFailedMessage();
};

}  // namespace tw::browser
