#pragma once
// The program's own pictures (Qt resources under ":/tidewake/"), read straight from memory:
// no temporary file is written, and a picture that does not read once will not read on a
// second try either, so there is no retry.
#include <QPixmap>
#include <QString>

namespace tw::browser {

class ResourcePicture {
public:
    // The picture stored under `name` ("rid_starmarble"); a null pixmap when there is none
    // or it cannot be read.
    static QPixmap loadResourcePicture(const QString& name);
    static QString resourcePath(const QString& name);
};

}  // namespace tw::browser
