#include "browser/program/ProgramPictures.h"

// The pictures live in a static library: windows made before any browser window (the
// bookmark editor in its tests) need them registered too.
static void initProgramPictures() { Q_INIT_RESOURCE(tidewake); }

namespace tw::browser {

const tw::platform::ResourcePicture& programPictures() {
    static const tw::platform::ResourcePicture pictures =
        (initProgramPictures(), tw::platform::ResourcePicture(QStringLiteral(":/tidewake/")));
    return pictures;
}

}  // namespace tw::browser
