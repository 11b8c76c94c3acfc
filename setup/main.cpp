// twsetup: installs the Tidewake program folder for the current user.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/files/SystemInstall.h"
#include "platform/registry/RegistryStore.h"
#include "setup/BundleInstall.h"
#include "setup/Installer.h"
#include "setup/SetupPayload.h"

namespace {

const char* const kUsage = "usage: twsetup [--prefix DIR] [--source DIR]\n";

void printErr(const QString& text) {
    std::fprintf(stderr, "twsetup: %s\n", text.toLocal8Bit().constData());
}

// Exit code 1 stands for a failed installation, 2 from usageError() for a wrong command line.
int notInstalled(const QString& why) {
    printErr(why);
    printErr(QStringLiteral("Tidewake Browser was not installed."));
    return 1;
}

// A setup program that carries the programs installs them over the recorded installation,
// so that an update started by the update wizard never moves it.
int installCarried(const tw::setup::SetupPayload& payload, const QString& prefix) {
    // Checked before anything else, so a payload without a usable release ends the run with
    // nothing changed.
    const auto release = tw::setup::SetupRelease::fromText(payload.release());
    if (!release) return notInstalled(QStringLiteral("this setup program tells no release"));
    QString target = prefix;
    if (target.isEmpty()) {
        tw::platform::RegistryStore store;
        // A store that cannot be opened is no error here; the target stays empty and the default
        // folder is used.
        if (store.isOpen()) target = tw::setup::BundleInstall::recordedTarget(store);
    }
    if (target.isEmpty()) target = tw::setup::Installer::defaultTarget();
    tw::setup::BundleInstall install(payload, *release, target);
    const bool ok = install.run();
    for (const QString& warning : install.warnings())
        printErr(QStringLiteral("warning: ") + warning);
    if (!ok) return notInstalled(install.errorText());
    // The copy the update wizard placed beside the programs has done its work.
    const QString self = QCoreApplication::applicationFilePath();
    const QFileInfo selfInfo(self);
    // Removes this program only if it runs from the target folder under a name the payload does
    // not hold. A twsetup that the payload carries has to stay, as it belongs to the installation.
    // The comparison needs targetDir() resolved and ending in a slash.
    if (QFileInfo(selfInfo.path()).canonicalFilePath() + QLatin1Char('/') == install.targetDir() &&
        !payload.names().contains(selfInfo.fileName())) {
        // Unix lets the file of a running program be removed; the process keeps it until it ends.
        QFile::remove(self);
    }
    std::printf("Tidewake Browser %s installed in %s\n",
                release->version(QStringLiteral("tidewake")).toLocal8Bit().constData(),
                install.targetDir().toLocal8Bit().constData());
    return 0;
}

int usageError(const QString& text) {
    printErr(text);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // applicationDirPath() and applicationFilePath() below need this object to exist.
    QCoreApplication app(argc, argv);
    QString prefix;
    QString source = QCoreApplication::applicationDirPath();

    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Points at the variable a known switch sets and stays null for an unknown one, which ends
        // the run below.
        QString* option = nullptr;
        QString name = arg;
        QString value;
        bool inlineValue = false;
        // Takes "--prefix=/opt/x" beside "--prefix /opt/x". The first "=" splits, so
        // "--prefix=/a=b" gives "/a=b".
        if (const qsizetype eq = arg.indexOf(QLatin1Char('=')); arg.startsWith("--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        if (name == QLatin1String("--prefix")) option = &prefix;
        if (name == QLatin1String("--source")) option = &source;
        if (!option) return usageError(QStringLiteral("unknown switch: %1").arg(arg));
        if (!inlineValue) {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("%1 needs a folder").arg(arg));
            value = args.at(++i);
        }
        // An empty prefix would otherwise count as not given further down and quietly install into
        // the default folder.
        if (value.isEmpty()) return usageError(QStringLiteral("%1 needs a folder").arg(name));
        *option = value;
    }

    QString payloadError;
    // Three outcomes: an error text for a damaged payload, a value for one that reads well, and
    // neither for a plain setup program, which installs from its source folder.
    const auto payload =
        tw::setup::SetupPayload::read(QCoreApplication::applicationFilePath(), &payloadError);
    if (!payloadError.isEmpty()) return notInstalled(payloadError);
    if (payload) {
        // A source that still equals its default counts as not given. Carried programs come from
        // the payload, so a source folder would have no effect.
        if (source != QCoreApplication::applicationDirPath())
            return usageError(
                QStringLiteral("this setup program carries its programs: no --source"));
        return installCarried(*payload, prefix);
    }

    tw::setup::Installer installer(
        source, prefix.isEmpty() ? tw::setup::Installer::defaultTarget() : prefix);
    // Run from a system install, it makes the user's own folder of links to the programs.
    installer.setLinking(tw::platform::SystemInstall::isSystemFolder(source));
    const bool ok = installer.install();
    for (const QString& warning : installer.warnings())
        printErr(QStringLiteral("warning: ") + warning);
    if (!ok) {
        printErr(installer.errorText());
        printErr(QStringLiteral("Tidewake Browser was not installed."));
        return 1;
    }
    // The built-in version is the one to print: without setRelease(), writeSettings() recorded the
    // same.
    std::printf("Tidewake Browser %s installed in %s\n",
                tw::setup::Installer::appVersion().toLocal8Bit().constData(),
                installer.targetDir().toLocal8Bit().constData());
    return 0;
}
