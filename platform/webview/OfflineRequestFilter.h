#pragma once
// Working offline: no request of a page leaves for the network, whatever asks for it (the
// page, a frame, a script, a picture).
#include <QUrl>
#include <functional>

#include "platform/webview/ChainedRequestFilter.h"

namespace tw::platform {

class OfflineRequestFilter : public ChainedRequestFilter {
    Q_OBJECT
public:
    // `offline` tells whether the view works offline now; `next` (not owned, may be null)
    // sees every request first.
    OfflineRequestFilter(std::function<bool()> offline, QWebEngineUrlRequestInterceptor* next,
                         QObject* parent);

    // Schemes whose requests go out to a server.
    static bool isNetworkScheme(const QString& scheme);

protected:
    void judge(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<bool()> offline_;
};

}  // namespace tw::platform
