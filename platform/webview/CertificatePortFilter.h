#pragma once
// A frame, picture or script from another port of a host with a certificate exception: the
// engine would let it through on the exception the user made for one port only. It is held
// back until that port's own certificate has been looked at (CertificateExceptions).
#include "platform/webview/ChainedRequestFilter.h"

namespace tw::platform {

class CertificatePortFilter : public ChainedRequestFilter {
    Q_OBJECT
public:
    using ChainedRequestFilter::ChainedRequestFilter;

protected:
    void judge(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace tw::platform
