/*
 * Builds a launcher file for a program and places it on the user's desktop. createProfileShortcut
 * drives the steps: find the folder, create it if needed, pick a free name, compose the text and
 * write it in one atomic step. An empty result from it means that one of these steps failed.
 * Quoting and escaping are left to DesktopEntry, and the icon choice to DesktopLauncher.
 */
#include "library/profiles/ProfileShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "library/datafiles/UniqueFileName.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/XdgUserDir.h"

namespace tw::library {

using tw::platform::DesktopEntry;
using tw::platform::DesktopLauncher;

namespace {

// The size test keeps the root folder "/" from being reduced to nothing, while "/data//" becomes
// "/data".
QString withoutTrailingSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

// Letter case is ignored, so "-P" and "-U" count as well.
bool isSwitchTakingValue(const QString& argument) {
    return argument.compare(QLatin1String("-p"), Qt::CaseInsensitive) == 0 ||
           argument.compare(QLatin1String("-u"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ProfileShortcut::desktopFolder() {
    QString folder = tw::platform::XdgUserDir::folder(QStringLiteral("DESKTOP"));
    // A relative path is refused like an empty one, because it would depend on the process's
    // current directory. The environment variable gets the same test before the home folder is
    // used.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        folder = qEnvironmentVariable("XDG_DESKTOP_DIR");
    }
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        folder = QDir::homePath() + QStringLiteral("/Desktop");
    }
    return withoutTrailingSlash(folder);
}

QString ProfileShortcut::fileName(const QString& folder, const QString& description) {
    // The second argument is left empty, so no identifier is supplied for the numbered name.
    return UniqueFileName::getUniqueFileName(
        folder + QLatin1Char('/') + description + QStringLiteral(".desktop"), QString());
}

QString ProfileShortcut::iconFor(const QString& target) { return DesktopLauncher::iconFor(target); }

QString ProfileShortcut::contents(const QString& target, const QStringList& arguments,
                                  const QString& description, const QString& icon) {
    QString exec = DesktopEntry::quoteExecArgument(target);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // For the arguments "-p" and "Anna", the first has no predecessor and gets false, and the
        // second follows a switch and gets true. The test i > 0 must come first, or at(-1) would
        // be read.
        const bool value = i > 0 && isSwitchTakingValue(arguments.at(i - 1));
        exec += QLatin1Char(' ') + DesktopEntry::quoteExecArgument(arguments.at(i), value);
    }
    const QString name = DesktopEntry::escapeStringValue(description);
    QString text;
    text += QLatin1String("[Desktop Entry]\n");
    text += QLatin1String("Type=Application\n");
    text += QLatin1String("Version=1.4\n");
    text += QLatin1String("Name=") + name + QLatin1Char('\n');
    text += QLatin1String("Comment=") + name + QLatin1Char('\n');
    text += QLatin1String("Exec=") + exec + QLatin1Char('\n');
    // The program starts in its own folder, taken from the target's path, rather than wherever the
    // desktop happens to run.
    text += QLatin1String("Path=") +
            DesktopEntry::escapeStringValue(QFileInfo(target).absolutePath()) + QLatin1Char('\n');
    text += QLatin1String("Icon=") + DesktopEntry::escapeStringValue(icon) + QLatin1Char('\n');
    text += QLatin1String("Terminal=false\n");
    text += QLatin1String("StartupNotify=true\n");
    return text;
}

QString ProfileShortcut::createProfileShortcut(const QString& target, const QStringList& arguments,
                                               const QString& description) {
    const QString folder = desktopFolder();
    // mkpath also succeeds when the folder is already there, so only a folder that cannot be made
    // ends the work here.
    if (!QDir().mkpath(folder)) return QString();
    const QString file = fileName(folder, description);
    if (file.isEmpty()) return QString();
    // QSaveFile writes to a temporary file and puts it under the final name only at commit(), so
    // leaving early discards it.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    // The result of write needs no test here: QSaveFile remembers a write error and commit() then
    // returns false.
    out.write(contents(target, arguments, description, iconFor(target)).toUtf8());
    if (!out.commit()) return QString();
    // Desktops start only launchers their owner may execute.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    return file;
}

}  // namespace tw::library
