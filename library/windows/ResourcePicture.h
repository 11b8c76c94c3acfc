#pragma once
// Pictures carried inside the library (Qt resources under ":/tw30plus.dll/custom/").
// Qt reads them straight from memory, so no temporary file is written.
#include <QPixmap>
#include <QString>

namespace tw::library {

class ResourcePicture {
public:
    // The picture stored under `name`; a null pixmap when there is none or it cannot be read.
    static QPixmap loadResourcePicture(const QString& name);
    static QString resourcePath(const QString& name);
};

}  // namespace tw::library
