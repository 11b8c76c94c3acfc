#include "browser/program/CompanionPrograms.h"

#include <signal.h>

#include <QFileInfo>
#include <QProcess>

#include "browser/datafiles/PathUtil.h"
#include "browser/program/SettingsValue.h"
#include "platform/desktop/WindowCloser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

qint64 startProgram(const QString& program) {
    qint64 pid = 0;
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    // The new program must not take the focus from the browser that is starting.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    process.setProcessEnvironment(env);
    return process.startDetached(&pid) ? pid : 0;
}

// Still the program that was started under this id (ids are reused once it ends).
bool runs(qint64 pid, const QString& program) {
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0) return false;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return exe.isEmpty() || exe == QFileInfo(program).canonicalFilePath();
}

}  // namespace

CompanionPrograms& CompanionPrograms::instance() {
    static CompanionPrograms programs;
    return programs;
}

bool CompanionPrograms::runApps(TidewakeL& library, const QString& userKey, bool start,
                                QStringList& list, int mode) {
    if (mode == 1) {
        const std::optional<qint32> close =
            integerValue(library.regRead(userKey, QStringLiteral("RunApp Close")));
        if (close && *close == 1) closeStarted();
        return true;
    }
    const std::optional<qint32> use =
        integerValue(library.regRead(userKey, QStringLiteral("RunApp Use")));
    const bool result = !(use && *use == 0);
    if (start) runAppIds_ = {0, 0, 0};
    list = QStringList{QString(), QString(), QString()};
    for (int i = 0; i < 3; ++i) {
        const QVariant value = library.regRead(userKey, QStringLiteral("RunApp%1").arg(i + 1));
        const QString path = isMissingValue(value) ? QString() : value.toString();
        if (path.isEmpty() || !pathExists(path)) continue;
        list[i] = path;
        if (!start || !result) continue;
        const qint64 pid = starter_ ? starter_(path) : startProgram(path);
        if (pid > 0) {
            runAppIds_[i] = pid;
            started_[i] = path;
        }
    }
    return result;
}

void CompanionPrograms::closeStarted() {
    // The way the desktop closes a program: its windows are asked to close, and what the
    // program does then is its own affair. An id whose program has ended may belong to
    // another program by now, so only a still-running companion is asked.
    for (int i = 0; i < 3; ++i) {
        const qint64 pid = runAppIds_[i];
        if (!runs(pid, started_[i])) continue;
        if (closer_) {
            closer_(pid);
        } else {
            tw::platform::WindowCloser::closeWindowsOf(pid);
        }
    }
}

}  // namespace tw::browser
