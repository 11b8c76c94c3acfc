#include "browser/downloads/DownloadFileNames.h"

#include <QFileInfo>

namespace tw::browser {

namespace {
constexpr int kMaxNumber = 9999;
}

bool DownloadFileNames::exists(const QString& path) {
    // A dangling link counts: writing through it would land somewhere else.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QString DownloadFileNames::safeName(const QString& suggested) {
    QString name = suggested.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    name.remove(QChar(0));
    for (QChar& c : name) {
        if (c.unicode() < 0x20) c = QLatin1Char('_');
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.isEmpty()) return QStringLiteral("download");
    // Room for a number and the partial suffix within the usual 255-byte limit.
    while (name.toUtf8().size() > 200) name.chop(1);
    return name;
}

QString DownloadFileNames::partialPath(const QString& finalPath, const TakenTest& taken) {
    return freePath(finalPath + QStringLiteral(".twpart"), taken);
}

QString DownloadFileNames::freePath(const QString& path, const TakenTest& taken) {
    if (!taken(path)) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    // "archive.tar.gz" keeps both extensions together; a leading dot is no extension.
    qsizetype dot = name.indexOf(QLatin1Char('.'), 1);
    if (dot < 0) dot = name.size();
    const QString base = name.left(dot);
    const QString extension = name.mid(dot);
    for (int n = 2; n <= kMaxNumber; ++n) {
        const QString candidate = folder + base + QStringLiteral(" (%1)").arg(n) + extension;
        if (!taken(candidate)) return candidate;
    }
    return QString();
}

}  // namespace tw::browser
