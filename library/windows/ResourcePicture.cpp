#include "library/windows/ResourcePicture.h"

#include <QImage>

namespace tw::library {

QString ResourcePicture::resourcePath(const QString& name) {
    return QStringLiteral(":/tw30plus.dll/custom/") + name;
}

QPixmap ResourcePicture::loadResourcePicture(const QString& name) {
    // A resource that is there but unreadable will not read on a second try either.
    QImage image(resourcePath(name));
    if (image.isNull()) return QPixmap();
    return QPixmap::fromImage(image);
}

}  // namespace tw::library
