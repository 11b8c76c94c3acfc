/*
 * Builds the text of a freedesktop launcher entry and puts it on disk as one replaced file.
 * write() creates the folder, takes the whole text from contents() and commits it; contents() in
 * turn draws its Exec line from execValue() and its MimeType line from mimeTypes(). The methods
 * are static and share no state, so a caller passes path, program and icon itself and can get two
 * of them from defaultPath() and iconFor().
 */
#include "platform/desktop/DesktopLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/desktop/DesktopEntry.h"

namespace tw::platform {

QString DesktopLauncher::defaultPath() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask; otherwise the
    // result would depend on the working directory.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return dataHome + QStringLiteral("/applications/tidewake.desktop");
}

QString DesktopLauncher::desktopId() { return QStringLiteral("tidewake.desktop"); }

QStringList DesktopLauncher::mimeTypes() {
    return {QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml"),
            QStringLiteral("x-scheme-handler/http"), QStringLiteral("x-scheme-handler/https")};
}

QString DesktopLauncher::execValue(const QString& program) {
    // The %u field code stays outside the quoted program, because the desktop entry format does
    // not allow field codes inside a quoted argument.
    return DesktopEntry::quoteExecArgument(program) + QLatin1String(" %u");
}

QString DesktopLauncher::iconFor(const QString& program) {
    const QString icon = QFileInfo(program).absolutePath() + QStringLiteral("/tidewake.png");
    return QFileInfo(icon).isFile() ? icon : QStringLiteral("web-browser");
}

QString DesktopLauncher::contents(const QString& program, const QString& icon) {
    QString text;
    text += QLatin1String("[Desktop Entry]\n");
    text += QLatin1String("Type=Application\n");
    text += QLatin1String("Version=1.4\n");
    text += QLatin1String("Name=Tidewake Browser\n");
    text += QLatin1String("GenericName=Web Browser\n");
    text += QLatin1String("Comment=Browse the World Wide Web\n");
    text += QLatin1String("Exec=") + execValue(program) + QLatin1Char('\n');
    // TryExec is a bare path without arguments, so it gets string escaping and not the quoting of
    // Exec.
    text +=
        QLatin1String("TryExec=") + DesktopEntry::escapeStringValue(program) + QLatin1Char('\n');
    if (!icon.isEmpty())
        text += QLatin1String("Icon=") + DesktopEntry::escapeStringValue(icon) + QLatin1Char('\n');
    text += QLatin1String("Terminal=false\n");
    text += QLatin1String("StartupNotify=true\n");
    text += QLatin1String("Categories=Network;WebBrowser;\n");
    // join() puts semicolons only between the types; the last one is added here, since lists in
    // desktop entries end with a separator.
    text += QLatin1String("MimeType=") + mimeTypes().join(QLatin1Char(';')) + QLatin1String(";\n");
    return text;
}

bool DesktopLauncher::write(const QString& file, const QString& program, const QString& icon,
                            QString* error) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error) *error = QStringLiteral("cannot create the folder of %1").arg(file);
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
        return false;
    }
    // The result of write() needs no check of its own: QSaveFile remembers a failed write, and
    // commit() then returns false and leaves the old file in place.
    out.write(contents(program, icon).toUtf8());
    if (!out.commit()) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
        return false;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

}  // namespace tw::platform
