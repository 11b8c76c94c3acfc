#pragma once
// How the engine's frames reach the screen. Without a graphics processor (the engine is told
// so with "--disable-gpu") the engine draws its pages in software anyway; Qt Quick's software
// renderer then shows those frames as they are, where its OpenGL renderer would emulate a
// graphics processor on the main processor at a cost of most of a second at every start.
#include <QByteArray>
#include <QStringList>

namespace tw::platform {

class EngineGraphics {
public:
    // Must run before the application object exists.
    static void choose(const QStringList& arguments);
    // Software drawing when the engine's flags or the program's arguments turn the graphics
    // processor off and the user did not choose a Qt Quick renderer.
    static bool drawInSoftware(const QByteArray& engineFlags, const QStringList& arguments,
                               bool rendererChosen);
};

}  // namespace tw::platform
