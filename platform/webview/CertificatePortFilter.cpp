#include "platform/webview/CertificatePortFilter.h"

#include <QSet>

#include "platform/webview/CertificateExceptions.h"

namespace tw::platform {

void CertificatePortFilter::judge(QWebEngineUrlRequestInfo& info) {
    // The page's own address was checked before its navigation went ahead.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QUrl url = info.requestUrl();
    if (!CertificateExceptions::needsOwnCheck(url)) return;
    info.block(true);
    // Found sound, it loads the next time it is asked for. A page asks for many pictures of a
    // port at once: its certificate is looked at once.
    static QSet<QString> checking;
    const QString key = CertificateExceptions::siteKey(url);
    if (checking.contains(key)) return;
    checking.insert(key);
    CertificateExceptions::check(url, [key](bool, int) { checking.remove(key); });
}

}  // namespace tw::platform
