#include "platform/dialogs/DesktopHandoff.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace tw::platform {

namespace {

DesktopHandoff* installed = nullptr;
constexpr int kQueryMs = 5000;

// Whether the desktop names a program for the address's scheme; nothing when it cannot say.
std::optional<bool> schemeHasProgram(const QString& scheme) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return std::nullopt;
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + scheme},
                QIODevice::ReadOnly);
    if (!query.waitForFinished(kQueryMs)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return std::nullopt;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

DesktopHandoff& DesktopHandoff::instance() {
    static QtDesktopHandoff desktop;
    return installed ? *installed : desktop;
}

void DesktopHandoff::install(DesktopHandoff* handoff) { installed = handoff; }

bool QtDesktopHandoff::openUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    // Without a program for the scheme the address would vanish without a word.
    if (!url.isLocalFile() && schemeHasProgram(url.scheme()) == false) return false;
    if (QDesktopServices::openUrl(url)) return true;
    // Sessions whose platform has no desktop services of its own still have xdg-open.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() &&
           QProcess::startDetached(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tw::platform
