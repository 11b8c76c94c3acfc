#pragma once
// A page has one request interceptor; the view's filters are chained: each passes a request
// to the filter it wraps first, then judges it itself.
#include <QWebEngineUrlRequestInterceptor>

namespace tw::platform {

class ChainedRequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    // `next` (not owned, may be null) sees every request first.
    ChainedRequestFilter(QWebEngineUrlRequestInterceptor* next, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), next_(next) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) final {
        if (next_) next_->interceptRequest(info);
        judge(info);
    }

protected:
    virtual void judge(QWebEngineUrlRequestInfo& info) = 0;

private:
    QWebEngineUrlRequestInterceptor* next_;
};

}  // namespace tw::platform
