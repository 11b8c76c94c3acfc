#pragma once
// The library's pages (res:) read none of the user's files. The engine lets a document of a
// local scheme fetch file: addresses whatever its settings say, so every request of a page
// whose top document is a library page is checked here. Every request first passes the
// filter it wraps.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace tw::platform {

class LibraryFileFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // `next` (not owned, may be null) sees every request first.
    LibraryFileFilter(QWebEngineUrlRequestInterceptor* next, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QWebEngineUrlRequestInterceptor* next_;
};

}  // namespace tw::platform
