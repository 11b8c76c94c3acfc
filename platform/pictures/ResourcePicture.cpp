#include "platform/pictures/ResourcePicture.h"

#include <QImage>

namespace tw::platform {

QPixmap ResourcePicture::load(const QString& name) const {
    const QImage image(path(name));
    if (image.isNull()) return QPixmap();
    return QPixmap::fromImage(image);
}

}  // namespace tw::platform
