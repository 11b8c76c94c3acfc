#pragma once
// The library's pages (res:) read none of the user's files. The engine lets a document of a
// local scheme fetch file: addresses whatever its settings say, so every request of a page
// whose top document is a library page is checked here.
#include "platform/webview/ChainedRequestFilter.h"

namespace tw::platform {

class LibraryFileFilter : public ChainedRequestFilter {
    Q_OBJECT
public:
    using ChainedRequestFilter::ChainedRequestFilter;

protected:
    void judge(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace tw::platform
