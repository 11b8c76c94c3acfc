/*
 * Blocks the documents of subframes while `forbidden_` returns true, asking it anew for each one,
 * so a changed option applies from the next frame request.
 */
#include "platform/webview/FrameRequestFilter.h"

namespace tw::platform {

FrameRequestFilter::FrameRequestFilter(std::function<bool()> forbidden,
                                       QWebEngineUrlRequestInterceptor* next, QObject* parent)
    : ChainedRequestFilter(next, parent), forbidden_(std::move(forbidden)) {}

void FrameRequestFilter::judge(QWebEngineUrlRequestInfo& info) {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame && forbidden_ &&
        forbidden_())
        info.block(true);
}

}  // namespace tw::platform
