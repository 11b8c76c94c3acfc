#include "platform/webview/WebDownloads.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>

#include "platform/webview/WebDownload.h"

namespace tw::platform {

WebDownloads& WebDownloads::instance() {
    static WebDownloads downloads;
    return downloads;
}

void WebDownloads::watch(QWebEngineProfile* profile) {
    static const char* kWatched = "tw_downloads_watched";
    if (!profile || profile->property(kWatched).toBool()) return;
    profile->setProperty(kWatched, true);
    // The profile's downloads by the engine's number: a resumed one comes back under it.
    auto* known = new QHash<quint32, QPointer<WebDownload>>;
    QObject::connect(profile, &QObject::destroyed, [known] { delete known; });
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, &instance(),
                     [known](QWebEngineDownloadRequest* request) {
                         if (const QPointer<WebDownload> earlier = known->value(request->id())) {
                             earlier->resumeWith(request);
                             return;
                         }
                         // Not request->page(): a window opened only for a download may be
                         // gone by now, and the engine then hands out a dangling page.
                         QWidget* window = QApplication::activeWindow();
                         auto* download = new WebDownload(request);
                         known->insert(request->id(), download);
                         emit instance().requested(download, window);
                     });
}

}  // namespace tw::platform
