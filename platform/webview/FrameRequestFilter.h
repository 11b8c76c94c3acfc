#pragma once
// "Don't display frames": the engine has no setting for it, so the frames' own documents are
// held back here while the view's download control forbids them.
#include <functional>

#include "platform/webview/ChainedRequestFilter.h"

namespace tw::platform {

class FrameRequestFilter : public ChainedRequestFilter {
    Q_OBJECT
public:
    // `forbidden` tells whether the view shows no frames now.
    FrameRequestFilter(std::function<bool()> forbidden, QWebEngineUrlRequestInterceptor* next,
                       QObject* parent);

protected:
    void judge(QWebEngineUrlRequestInfo& info) override;

private:
    std::function<bool()> forbidden_;
};

}  // namespace tw::platform
