/*
 * Blocks network requests while `offline_` returns true. It is asked at each request, so going
 * offline or back applies from the next one.
 */
#include "platform/webview/OfflineRequestFilter.h"

namespace tw::platform {

OfflineRequestFilter::OfflineRequestFilter(std::function<bool()> offline,
                                           QWebEngineUrlRequestInterceptor* next, QObject* parent)
    : ChainedRequestFilter(next, parent), offline_(std::move(offline)) {}

// Other schemes, such as file or data, still load offline. Lower case makes "HTTP" count too.
bool OfflineRequestFilter::isNetworkScheme(const QString& scheme) {
    const QString s = scheme.toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp") ||
           s == QLatin1String("ws") || s == QLatin1String("wss");
}

void OfflineRequestFilter::judge(QWebEngineUrlRequestInfo& info) {
    // The loopback is no exception: offline means no server is asked at all.
    if (offline_ && offline_() && isNetworkScheme(info.requestUrl().scheme())) info.block(true);
}

}  // namespace tw::platform
