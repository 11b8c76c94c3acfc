#include "browser/program/IconList.h"

#include <QImage>

#include "browser/program/ProgramPictures.h"

namespace tw::browser {

QPixmap IconList::picture(int index) {
    // An image, not a pixmap: it may outlive the application object.
    static const QImage strip(programPictures().path(QStringLiteral("rid_menuimage")));
    if (index < 1 || index > kPictures || strip.isNull()) return QPixmap();
    const int width = strip.width() / kPictures;
    return QPixmap::fromImage(strip.copy((index - 1) * width, 0, width, strip.height()));
}

}  // namespace tw::browser
