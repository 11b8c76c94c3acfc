/*
 * Builds or refreshes a program folder for one user as a chain of steps; a failing step stores its
 * message through fail() and ends the chain, except the menu entry, which only adds a warning.
 * install() checks the required files, makes the folder, fills it by copying or linking, and then
 * writes the settings. The order matters: makeTargetFolder() replaces targetDir_ by its resolved
 * form, and both copyFiles() and writeSettings() rely on that text.
 */
#include "setup/Installer.h"

#include <BuildSettings.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/com/ComRegistration.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/VersionText.h"
#include "tw30plus/TidewakeL.h"

namespace tw::setup {

namespace {

const QString kMainKey = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QString kComponentsKey = QStringLiteral("Software\\Halvorn\\Components");
const QString kLibraryFile = QStringLiteral("libtw30plus.so");
const QString kProgramFile = QStringLiteral("tidewake");
const QString kIconFile = QStringLiteral("tidewake.png");

QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// Reads errno, so call it before another system call can change the value.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Matches "libx.so" and "libx.so.3" but not "libx.sock", since the second test wants a dot after
// "so".
bool isSharedLibrary(const QString& name) {
    return name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so."));
}

}  // namespace

Installer::Installer(const QString& sourceDir, const QString& targetDir)
    : sourceDir_(withSlash(QDir(sourceDir).absolutePath())),
      targetDir_(withSlash(QDir(targetDir).absolutePath())) {}

QString Installer::defaultTarget() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG base directory specification has relative values ignored, so XDG_DATA_HOME=data
    // falls back to ~/.local/share just as an empty one does.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return dataHome + QStringLiteral("/halvorn/TidewakeBrowser/");
}

QString Installer::appVersion() {
    return tw::platform::versionText(tw::build::appVersionMajor, tw::build::appVersionMinor,
                                     tw::build::appVersionRevision);
}

QString Installer::libVersion() {
    return tw::platform::versionText(tw::build::libVersionMajor, tw::build::libVersionMinor,
                                     tw::build::libVersionRevision);
}

QStringList Installer::requiredFiles() {
    return {kProgramFile, QStringLiteral("twsetup"), kLibraryFile,
            QStringLiteral("libtwdialogs.so")};
}

QStringList Installer::deliverables(QStringList* missing) const {
    const QDir source(sourceDir_);
    QStringList libraries;
    // QDir::System makes the listing include links whose target is gone, which QDir::Files alone
    // leaves out. Hidden files stay out, and with them leftovers of copyOne() and placeLink(),
    // whose names begin with a dot.
    for (const QString& name : source.entryList(QDir::Files | QDir::System, QDir::Name)) {
        if (isSharedLibrary(name)) libraries << name;
    }
    QStringList programs;
    for (const QString& name :
         {QStringLiteral("twupdate"), QStringLiteral("twsetup"), kIconFile, kProgramFile}) {
        // An absent program is skipped silently here; only names in requiredFiles() are reported,
        // so twupdate and the icon are optional.
        if (QFileInfo(sourceDir_ + name).isFile()) programs << name;
    }
    if (missing) {
        missing->clear();
        for (const QString& name : requiredFiles()) {
            if (!QFileInfo(sourceDir_ + name).isFile()) *missing << name;
        }
    }
    // Libraries first, the browser last: a program started meanwhile finds its libraries.
    return libraries + programs;
}

bool Installer::fail(const QString& text) {
    error_ = text;
    return false;
}

bool Installer::install() {
    QStringList missing;
    // Runs before anything is made or changed, so an incomplete source folder leaves the target
    // untouched.
    deliverables(&missing);
    if (!missing.isEmpty()) {
        return fail(QStringLiteral("%1 lacks files of the installation: %2")
                        .arg(sourceDir_, missing.join(QLatin1String(", "))));
    }
    if (!makeTargetFolder() || !copyFiles()) return false;
    tw::platform::RegistryStore store;
    if (!store.isOpen()) {
        return fail(QStringLiteral("cannot open the settings database %1").arg(store.path()));
    }
    if (!writeSettings(store)) return false;
    if (!linking_)
        writeLauncher();  // the installation works without a menu entry; a warning says so
    return true;
}

bool Installer::makeTargetFolder() {
    const QString folder = QDir::cleanPath(targetDir_);  // "file/" would not count as existing
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir()) {
        return fail(QStringLiteral("%1 exists and is not a folder").arg(folder));
    }
    if (!QDir().mkpath(targetDir_)) {
        return fail(QStringLiteral("cannot create the program folder %1").arg(targetDir_));
    }
    // The browser compares "App Path" with the folder it runs from, links resolved.
    const QString canonical = QFileInfo(targetDir_).canonicalFilePath();
    if (!canonical.isEmpty()) targetDir_ = withSlash(canonical);
    return true;
}

bool Installer::copyFiles() {
    const QString source = QFileInfo(sourceDir_).canonicalFilePath();
    // Both sides are resolved paths once makeTargetFolder() has run, so a source reached through a
    // link is still recognised as the target. Without this return, linking would replace each
    // program with a link to itself.
    if (!source.isEmpty() && withSlash(source) == targetDir_) return true;  // already in place
    for (const QString& name : deliverables()) {
        if (!(linking_ ? linkOne(name) : copyOne(name))) return false;
    }
    // Make the renames durable before the settings point at the folder.
    const int dirFd = ::open(QFile::encodeName(targetDir_).constData(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is no failure: the files already have their final names, and
    // only the sync is skipped.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Installer::copyOne(const QString& name) {
    const QString from = sourceDir_ + name;
    const QString to = targetDir_ + name;
    const QByteArray toNative = QFile::encodeName(to);

    const QFileInfo info(from);
    if (info.isSymLink()) {
        // Links between the folder's own files (libx.so -> libx.so.3) stay links.
        const QFileInfo linked(info.symLinkTarget());
        // symLinkTarget() gives an absolute path, so its folder is compared with that of the link,
        // first as text and then resolved. Only the bare file name goes into the new link: libx.so
        // then points at libx.so.3 in the target folder, not back at the source. A link leading
        // elsewhere falls through and its content is copied, because QFile opens the file behind
        // it.
        if (linked.absolutePath() == info.absolutePath() ||
            QFileInfo(linked.absolutePath()).canonicalFilePath() ==
                QFileInfo(info.absolutePath()).canonicalFilePath()) {
            return placeLink(linked.fileName(), name);
        }
    }

    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot read %1: %2").arg(from, in.errorString()));
    }
    // Written beside the old file and renamed over it, so the folder never holds a half
    // copy and a running program keeps its open file.
    QTemporaryFile out(targetDir_ + QStringLiteral(".") + name + QStringLiteral(".XXXXXX"));
    // Created in the target folder itself because rename() cannot cross file systems. Until the
    // rename succeeds, the destructor removes the file, so each failing return below cleans up
    // after itself.
    if (!out.open()) {
        return fail(QStringLiteral("cannot write into %1: %2").arg(targetDir_, out.errorString()));
    }
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) {
            return fail(QStringLiteral("cannot read %1: %2").arg(from, in.errorString()));
        }
        if (out.write(buffer) != buffer.size()) {
            return fail(QStringLiteral("cannot write %1: %2").arg(to, out.errorString()));
        }
    }
    // flush() hands Qt's buffer to the kernel and fsync() brings it to disk. Both come before the
    // rename, so that the real name does not stand for data that is not yet written.
    if (!out.flush() || ::fsync(out.handle()) != 0) {
        return fail(QStringLiteral("cannot write %1: %2").arg(to, systemError()));
    }
    // QTemporaryFile creates files for the owner alone, so the source's mode, with its execute
    // bits, has to be set before the file gets its real name.
    if (!out.setPermissions(in.permissions())) {
        return fail(QStringLiteral("cannot set the mode of %1").arg(to));
    }
    if (std::rename(QFile::encodeName(out.fileName()).constData(), toNative.constData()) != 0) {
        return fail(QStringLiteral("cannot install %1: %2").arg(to, systemError()));
    }
    out.setAutoRemove(false);
    return true;
}

bool Installer::linkOne(const QString& name) { return placeLink(sourceDir_ + name, name); }

// `linked` becomes the link's text without a check that it exists: linkOne() passes an absolute
// path, copyOne() a bare name that resolves within the target folder.
bool Installer::placeLink(const QString& linked, const QString& name) {
    // Made beside its place and renamed over it, so a program started meanwhile finds either
    // the old file or the new link.
    const QString to = targetDir_ + name;
    const QString temporary =
        targetDir_ + QStringLiteral(".%1.twsetup-%2").arg(name).arg(::getpid());
    // symlink() refuses an existing name, so a leftover from an earlier run with the same process
    // id is removed first. For process 4711 the name is ".tidewake.twsetup-4711".
    const QByteArray tmpNative = QFile::encodeName(temporary);
    ::unlink(tmpNative.constData());
    if (::symlink(QFile::encodeName(linked).constData(), tmpNative.constData()) != 0 ||
        std::rename(tmpNative.constData(), QFile::encodeName(to).constData()) != 0) {
        // Taken before unlink(), which may overwrite errno.
        const QString reason = systemError();
        ::unlink(tmpNative.constData());
        return fail(QStringLiteral("cannot install %1: %2").arg(to, reason));
    }
    return true;
}

bool Installer::writeSettings(tw::platform::RegistryStore& store) {
    using tw::platform::ComRegistration;
    if (!ComRegistration::registerLibrary(store, targetDir_ + kLibraryFile)) {
        return fail(QStringLiteral("cannot register the library in %1").arg(store.path()));
    }
    // A component the release does not name yields an empty version and falls back to the built
    // one: a release listing only tidewake still records this program's own tw30plus version.
    auto carried = [this](const char* component, const QString& built) {
        const QString v = release_ ? release_->version(QString::fromLatin1(component)) : QString();
        return v.isEmpty() ? built : v;
    };
    const QString version = carried("tidewake", appVersion());
    struct Entry {
        const QString& key;
        QString name;
        QString text;
    };
    // "App Path" last: the browser treats it as the mark of a finished installation.
    const Entry entries[] = {
        {kComponentsKey, QStringLiteral("tidewake"), version},
        {kComponentsKey, QStringLiteral("tw30plus"), carried("tw30plus", libVersion())},
        {kComponentsKey, QStringLiteral("hvncmctl"),
         carried("hvncmctl", QString::fromUtf8(tw::build::cmCtlVersion))},
        {kComponentsKey, QStringLiteral("hvnsbtmr"),
         carried("hvnsbtmr", QString::fromUtf8(tw::build::sbTmrVersion))},
        {kMainKey, QStringLiteral("App Version"), version},
        {kMainKey, QStringLiteral("App Name"), kProgramFile},
        {kMainKey, QStringLiteral("App Path"), targetDir_},
    };
    for (const Entry& entry : entries) {
        if (!store.setValue(tw30plus::HKEY_CURRENT_USER, entry.key, entry.name,
                            tw::platform::REG_SZ, ComRegistration::encodeString(entry.text))) {
            return fail(
                QStringLiteral("cannot write \"%1\" into %2").arg(entry.name, store.path()));
        }
    }
    // The update program refuses any release older than the one installed last.
    if (release_ &&
        !store.setValue(tw30plus::HKEY_CURRENT_USER, kMainKey, serialValueName(),
                        tw::platform::REG_SZ,
                        ComRegistration::encodeString(QString::number(release_->serial)))) {
        return fail(
            QStringLiteral("cannot write \"%1\" into %2").arg(serialValueName(), store.path()));
    }
    return true;
}

QString Installer::serialValueName() { return QStringLiteral("Update Serial"); }

bool Installer::writeLauncher() {
    using tw::platform::DesktopLauncher;
    const QString program = targetDir_ + kProgramFile;
    QString error;
    if (!DesktopLauncher::write(DesktopLauncher::defaultPath(), program,
                                DesktopLauncher::iconFor(program), &error)) {
        // Goes to warnings_ rather than through fail(), so errorText() stays unchanged and
        // install() still succeeds.
        warnings_ << QStringLiteral("no menu entry: %1").arg(error);
        return false;
    }
    return true;
}

}  // namespace tw::setup
