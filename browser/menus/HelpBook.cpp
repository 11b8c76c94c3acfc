/*
 * Copies the help pages from the program's resources to disk, rewriting only those whose content
 * differs, and reports whether the index page exists.
 */
#include "browser/menus/HelpBook.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void initHelpResource() { Q_INIT_RESOURCE(help); }

namespace tw::browser {

namespace {

bool sameContent(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Comparing sizes first spares reading a file that cannot match.
    return file.open(QIODevice::ReadOnly) && file.size() == content.size() &&
           file.readAll() == content;
}

}  // namespace

bool HelpBook::writeOut(const QString& appPath) {
    initHelpResource();
    const QString folder = QDir(appPath).filePath(QStringLiteral("help"));
    QDir().mkpath(folder);
    QDirIterator pages(QStringLiteral(":/help"), QDir::Files);
    while (pages.hasNext()) {
        QFile page(pages.next());
        if (!page.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = page.readAll();
        const QString target = folder + QLatin1Char('/') + pages.fileName();
        if (sameContent(target, content)) continue;
        // Another window may be showing the page: it never sees half a file.
        QSaveFile out(target);
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size()) out.commit();
    }
    // A page that could not be written does not count here; only the index page decides.
    return QFileInfo::exists(folder + QStringLiteral("/index.html"));
}

}  // namespace tw::browser
