#include "browser/core/ResourcePicture.h"

#include <QImage>

// The pictures live in a static library: windows made before any browser window (the
// bookmark editor in its tests) need them registered too.
static void initProgramPictures() { Q_INIT_RESOURCE(tidewake); }

namespace tw::browser {

QString ResourcePicture::resourcePath(const QString& name) {
    return QStringLiteral(":/tidewake/") + name;
}

QPixmap ResourcePicture::loadResourcePicture(const QString& name) {
    static const bool registered = (initProgramPictures(), true);
    Q_UNUSED(registered);
    const QImage image(resourcePath(name));
    if (image.isNull()) return QPixmap();
    return QPixmap::fromImage(image);
}

}  // namespace tw::browser
