#pragma once
// Pictures carried as Qt resources, read straight from memory: no temporary file is written,
// and a picture that does not read once will not read on a second try either, so there is
// no retry. The program and the library each carry their own folder of them.
#include <QPixmap>
#include <QString>

namespace tw::platform {

class ResourcePicture {
public:
    // `folder` is the resource folder, such as ":/tidewake/".
    explicit ResourcePicture(QString folder) : folder_(std::move(folder)) {}

    QString path(const QString& name) const { return folder_ + name; }
    // The picture stored under `name` ("rid_starmarble"); a null pixmap when there is none
    // or it cannot be read.
    QPixmap load(const QString& name) const;

private:
    QString folder_;
};

}  // namespace tw::platform
