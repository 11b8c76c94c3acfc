#pragma once
// Watches the requests of one page for command addresses. Only a request carries who
// started it (its initiator), so this is where a command is judged, never by the document
// that happens to be on show.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

namespace tw::platform {

class CommandRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // Who started a command's navigation, as far as its request tells.
    enum class Initiator {
        // No origin: the browser itself, but also a sandboxed document (an opaque origin)
        // and the engine's own loads from its context menu. It counts as the user only for
        // the navigation the program asked for.
        None,
        Trusted,  // a document the program trusts (`trusted` said so)
        Other,
    };
    // `trusted` judges an initiator's origin; `decided` receives every command request of
    // the page's main frame with who started it.
    CommandRequestFilter(std::function<bool(const QUrl&)> trusted,
                         std::function<void(const QUrl&, Initiator)> decided, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<bool(const QUrl&)> trusted_;
    std::function<void(const QUrl&, Initiator)> decided_;
};

}  // namespace tw::platform
