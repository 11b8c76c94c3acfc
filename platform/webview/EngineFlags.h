#pragma once
// The page-loading flags of the options (download control and host display) as engine
// settings (frames are held back by the view's FrameRequestFilter). Only flags with an engine
// equivalent change anything. -1 means the flags were never
// set: it stands for the engine's defaults, which kDefaults spells out bit by bit.
#include <QtGlobal>

class QWebEngineSettings;

namespace tw::platform {

class EngineFlags {
public:
    // Download control bits: the first three allow, the others forbid.
    static constexpr qint32 kPictures = 16;
    static constexpr qint32 kVideos = 32;
    static constexpr qint32 kSounds = 64;
    static constexpr qint32 kNoScripts = 128;
    static constexpr qint32 kNoJava = 256;
    static constexpr qint32 kNoActiveX = 512;
    static constexpr qint32 kNoActiveXDownload = 1024;
    static constexpr qint32 kNoFrames = 4096;
    static constexpr qint32 kNoClientPull = 0x20000000;
    static constexpr qint32 kUnset = -1;
    // What the engine does when nothing was set: pictures, videos and sounds on, nothing
    // forbidden.
    static constexpr qint32 kDefaults = kPictures | kVideos | kSounds;

    // The flags in force for a stored value.
    static constexpr qint32 inForce(qint32 downloadCtrl) {
        return downloadCtrl == kUnset ? kDefaults : downloadCtrl;
    }
    // The stored value after one bit is set or cleared: an unchanged bit keeps the value as it
    // is (-1 stays -1); a change makes it explicit, the other bits saying what was in force.
    static constexpr qint32 withBit(qint32 downloadCtrl, qint32 bit, bool on) {
        const qint32 now = inForce(downloadCtrl);
        if (((now & bit) != 0) == on) return downloadCtrl;
        return on ? (now | bit) : (now & ~bit);
    }

    static void apply(QWebEngineSettings* settings, qint32 downloadCtrl);
};

}  // namespace tw::platform
