#include "platform/webview/CertificatePortFilter.h"

#include "platform/webview/CertificateExceptions.h"

namespace tw::platform {

void CertificatePortFilter::judge(QWebEngineUrlRequestInfo& info) {
    // The page's own address was checked before its navigation went ahead.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QUrl url = info.requestUrl();
    if (!CertificateExceptions::needsOwnCheck(url)) return;
    info.block(true);
    // Found sound, it loads the next time it is asked for.
    CertificateExceptions::check(url, [](bool, int) {});
}

}  // namespace tw::platform
