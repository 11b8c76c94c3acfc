#pragma once
// A frame, picture or script from another port of a host with a certificate exception: the
// engine would let it through on the exception the user made for one port only. It is held
// back until that port's own certificate has been looked at (CertificateExceptions). Every
// request first passes the filter it wraps.
#include <QWebEngineUrlRequestInterceptor>

namespace tw::platform {

class CertificatePortFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // `next` (not owned, may be null) sees every request first.
    CertificatePortFilter(QWebEngineUrlRequestInterceptor* next, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QWebEngineUrlRequestInterceptor* next_;
};

}  // namespace tw::platform
