/*
 * Finds out which program handles a scheme and what the user calls it. forScheme() asks xdg-mime
 * for the desktop entry id, and desktopEntryName() looks that entry up and reads its name.
 */
#include "platform/desktop/UrlHandlerName.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tw::platform {

QString UrlHandlerName::forScheme(const QString& scheme) {
    static const QRegularExpression kSchemeSyntax(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!kSchemeSyntax.match(scheme.toLower()).hasMatch()) return QString();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty()) return QString();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"),
                       QStringLiteral("x-scheme-handler/") + scheme.toLower()});
    // The question waits for this; a hanging lookup only loses the program's name.
    if (!query.waitForFinished(3000)) {
        // Ends the stuck tool and gives it a moment to exit, so that the QProcess is not destroyed
        // with its child still running.
        query.kill();
        query.waitForFinished(1000);
        return QString();
    }
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty()) return QString();
    const QString name = desktopEntryName(id);
    // Falls back to the id when no name can be read, because QtDesktopHandoff::openUrl() takes an
    // empty result to mean that no program is set.
    return name.isEmpty() ? id : name;
}

QString UrlHandlerName::desktopEntryName(const QString& desktopFileId) {
    if (desktopFileId.contains('/') || !desktopFileId.endsWith(QLatin1String(".desktop"))) return QString();
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFileId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QString();
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.startsWith('[')) {
            // Other groups, such as "[Desktop Action new-window]", can have a Name of their own,
            // which must not be taken for the program's.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Translated lines like "Name[de]=" do not match, so the result is the untranslated name;
        // mid(5) skips "Name=".
        if (inEntry && line.startsWith(QLatin1String("Name="))) return line.mid(5).trimmed();
    }
    return QString();
}

}  // namespace tw::platform
