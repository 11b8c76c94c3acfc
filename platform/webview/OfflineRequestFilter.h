#pragma once
// Working offline: no request of a page leaves for the network, whatever asks for it (the
// page, a frame, a script, a picture). Every request first passes the filter it wraps.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace tw::platform {

class OfflineRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // `offline` tells whether the view works offline now; `next` (not owned, may be null)
    // sees every request first.
    OfflineRequestFilter(std::function<bool()> offline, QWebEngineUrlRequestInterceptor* next,
                         QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Schemes whose requests go out to a server.
    static bool isNetworkScheme(const QString& scheme);

private:
    std::function<bool()> offline_;
    QWebEngineUrlRequestInterceptor* next_;
};

}  // namespace tw::platform
