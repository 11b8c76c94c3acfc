#pragma once
// Watches the requests of one page for command addresses. Only a request carries who
// started it (its initiator: empty when the browser itself did, typed or chosen), so this
// is where a command is judged, never by the document that happens to be on show.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace tw::platform {

class CommandRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // `trusted` judges an initiator's origin; `decided` receives every command request of
    // the page's main frame with the verdict (an empty initiator is the browser itself).
    CommandRequestFilter(std::function<bool(const QUrl&)> trusted,
                         std::function<void(const QUrl&, bool)> decided, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<bool(const QUrl&)> trusted_;
    std::function<void(const QUrl&, bool)> decided_;
};

}  // namespace tw::platform
