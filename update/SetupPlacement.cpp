/*
 * Picks a free file name and copies the setup program there. The two steps are separate: target
 * only looks and reserves nothing, and place replaces whatever bears the name by then.
 */
#include "update/SetupPlacement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tw::update {

namespace {

// exists follows links and is false for a dangling one, so links are tested separately.
bool taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

}  // namespace

QString SetupPlacement::target(const QString& folder, const QString& fileName) {
    const QString first = folder + fileName;
    if (!taken(first)) return first;
    // Only the last dot splits the name: "setup.2.exe" gives "setup.20.exe" for n = 0.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    for (int n = 0; n < kMaxNumber; ++n) {
        const QString candidate = folder + base + QString::number(n) + QLatin1Char('.') + extension;
        if (!taken(candidate)) return candidate;
    }
    return QString();
}

bool SetupPlacement::place(const QString& source, const QString& target) {
    if (target.isEmpty()) return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // Written beside the target and renamed over it at the end.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        // Leaving before commit discards the temporary file, so the target name stays untouched.
        if (n < 0) return false;
        if (n == 0) break;
        if (out.write(chunk.constData(), n) != n) return false;
    }
    if (!out.commit()) return false;
    return QFile::setPermissions(
        target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace tw::update
