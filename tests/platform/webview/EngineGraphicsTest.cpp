// When the engine's frames are drawn in software instead of through emulated OpenGL.
#include <gtest/gtest.h>

#include "platform/webview/EngineGraphics.h"

using tw::platform::EngineGraphics;

TEST(EngineGraphics, SoftwareOnlyWithoutGraphicsProcessorAndNoRendererOfTheUsers) {
    struct Case {
        QByteArray flags;
        QStringList arguments;
        bool rendererChosen;
        bool software;
    };
    const Case cases[] = {
        {"--disable-gpu", {}, false, true},
        {"  --no-sandbox\t--disable-gpu  ", {}, false, true},
        {"", {"-u", "http://x.example/", "--disable-gpu"}, false, true},
        // The user's own choice of renderer stands.
        {"--disable-gpu", {}, true, false},
        {"", {}, false, false},
        // Only the whole switch turns the graphics processor off.
        {"--disable-gpu-compositing", {}, false, false},
        {"--disable-gpu-rasterization --enable-gpu", {}, false, false},
        {"", {"-u", "--disable-gpu.example"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EngineGraphics::drawInSoftware(c.flags, c.arguments, c.rendererChosen),
                  c.software)
            << c.flags.constData() << " | " << c.arguments.join(' ').toStdString();
    }
}
