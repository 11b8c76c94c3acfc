#include "platform/webview/EngineFlags.h"

#include <QWebEngineSettings>

namespace tw::platform {

void EngineFlags::apply(QWebEngineSettings* s, qint32 downloadCtrl) {
    const qint32 flags = inForce(downloadCtrl);
    auto on = [&](qint32 bit) { return (flags & bit) != 0; };
    s->setAttribute(QWebEngineSettings::AutoLoadImages, on(kPictures));
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, !on(kNoScripts));
    // Plug-ins are what embedded controls are here.
    s->setAttribute(QWebEngineSettings::PluginsEnabled, !on(kNoActiveX));
    // Without sound or video, nothing plays until the user starts it.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !(on(kVideos) && on(kSounds)));
}

}  // namespace tw::platform
