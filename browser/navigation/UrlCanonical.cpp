#include "browser/navigation/UrlCanonical.h"

#include <QUrl>

namespace tw::browser {

QString canonicalUrl(const QString& address) {
    if (address.isEmpty()) return QString();
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid()) return QString();
    QString canonical = url.toString(QUrl::FullyEncoded);
    canonical.replace('\\', '/');
    return canonical;
}

QString connectionStateText(int state) {
    static const char* const texts[] = {"None",
                                        "Resolving Host",
                                        "Host Resolved",
                                        "Target found. Downloading...",
                                        "",
                                        "Requesting",
                                        "Request Sent",
                                        "Receiving Response",
                                        "Response Received",
                                        "Disconnecting",
                                        "Disconected",
                                        "Error"};
    if (state < 0 || state > 11) return QString();
    return QString::fromLatin1(texts[state]);
}

int connectionStatePicture(int state) {
    switch (state) {
        case 1:
            return 10;
        case 3:
            return 11;
        case 4:
            return 9;
        default:
            return 0;
    }
}

}  // namespace tw::browser
