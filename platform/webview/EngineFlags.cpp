#include "platform/webview/EngineFlags.h"

#include <QWebEngineSettings>

namespace tw::platform {

void EngineFlags::apply(QWebEngineSettings* s, qint32 downloadCtrl) {
    const bool unset = downloadCtrl == -1;
    auto on = [&](qint32 bit) { return unset || (downloadCtrl & bit) != 0; };
    s->setAttribute(QWebEngineSettings::AutoLoadImages, on(kPictures));
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, unset || !(downloadCtrl & kNoScripts));
    // Plug-ins are what embedded controls are here.
    s->setAttribute(QWebEngineSettings::PluginsEnabled, unset || !(downloadCtrl & kNoActiveX));
    // Without sound or video, nothing plays until the user starts it.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !(on(kVideos) && on(kSounds)));
}

}  // namespace tw::platform
