/*
 * Reports a page's command navigations together with who started them. Requests of other schemes
 * and those outside the main frame are passed over, and the request itself is left unchanged.
 */
#include "platform/webview/CommandRequestFilter.h"

#include "platform/webview/WebSchemes.h"

namespace tw::platform {

CommandRequestFilter::CommandRequestFilter(std::function<bool(const QUrl&)> trusted,
                                           std::function<void(const QUrl&, Initiator)> decided,
                                           QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent),
      trusted_(std::move(trusted)),
      decided_(std::move(decided)) {}

void CommandRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (!WebSchemes::isCommandScheme(url.scheme())) return;
    // The scheme handler aborts every command request; nothing else needs blocking.
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QUrl initiator = info.initiator();
    Initiator who = Initiator::Other;
    if (initiator.isEmpty()) {
        // Tested first, so `trusted_` is not asked about an empty origin.
        who = Initiator::None;
    } else if (trusted_ && trusted_(initiator)) {
        // Without a `trusted_` callback, an initiator that has an origin stays Other.
        who = Initiator::Trusted;
    }
    if (decided_) decided_(url, who);
}

}  // namespace tw::platform
