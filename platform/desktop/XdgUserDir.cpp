/*
 * Runs the xdg-user-dir tool, waits a limited time for it and accepts its output only as an
 * absolute path.
 */
#include "platform/desktop/XdgUserDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace tw::platform {

namespace {
// How long the lookup may take before the caller's fall-backs are used.
constexpr int kLookupMs = 5000;
}  // namespace

QString XdgUserDir::folder(const QString& name) {
    QProcess process;
    process.start(QStringLiteral("xdg-user-dir"), {name}, QIODevice::ReadOnly);
    // A tool that could not be started also ends here, because waitForFinished() returns false for
    // it.
    if (!process.waitForFinished(kLookupMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return QString();
    QByteArray out = process.readAllStandardOutput();
    while (out.endsWith('\n')) out.chop(1);
    // The output is a path in the file system's encoding, hence decodeName().
    QString folder = QFile::decodeName(out);
    if (folder.isEmpty() || QDir::isRelativePath(folder)) return QString();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

}  // namespace tw::platform
