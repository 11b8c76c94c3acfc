#pragma once
// The page-loading flags of the options (download control and host display) as engine
// settings. Only flags with an engine equivalent change anything; -1 is the unset value and
// leaves the engine's defaults.
#include <QtGlobal>

class QWebEngineSettings;

namespace tw::platform {

class EngineFlags {
public:
    // Download control bits.
    static constexpr qint32 kPictures = 16;
    static constexpr qint32 kVideos = 32;
    static constexpr qint32 kSounds = 64;
    static constexpr qint32 kNoScripts = 128;
    static constexpr qint32 kNoActiveX = 512;

    static void apply(QWebEngineSettings* settings, qint32 downloadCtrl);
};

}  // namespace tw::platform
