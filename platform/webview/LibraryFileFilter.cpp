#include "platform/webview/LibraryFileFilter.h"

#include "platform/webview/WebSchemes.h"

namespace tw::platform {

void LibraryFileFilter::judge(QWebEngineUrlRequestInfo& info) {
    if (info.requestUrl().scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return;
    // A link of a library page that the user follows to a file shows it; nothing reads it.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const QByteArray library = WebSchemes::resScheme;
    const auto fromLibrary = [&](const QUrl& url) {
        return url.scheme().compare(QLatin1String(library), Qt::CaseInsensitive) == 0;
    };
    if (fromLibrary(info.firstPartyUrl()) || fromLibrary(info.initiator())) info.block(true);
}

}  // namespace tw::platform
