#pragma once
// The scripts that give trusted documents their "external" object. The web channel lives
// in a world of its own that no page script can see; each document's script there reports
// the document's true address with every call, and the window object in the page's world
// is only made for documents of the trusted origins.
#include <QStringList>
#include <QUrl>

class QWebEnginePage;

namespace tw::platform {

class PageScripts {
public:
    // `trustedOrigins`: "scheme://host:port" keys, the port empty for schemes without one
    // (see originKey).
    static void install(QWebEnginePage* page, const QStringList& trustedOrigins);
    // The key a document's address is compared by: lower-case scheme and host, and the port
    // (443 for https and 80 for http when none is written).
    static QString originKey(const QUrl& url);
};

}  // namespace tw::platform
