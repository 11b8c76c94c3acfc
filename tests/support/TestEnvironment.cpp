/*
 * Builds a throwaway folder tree, points the process environment at it, and puts the old
 * environment back when the object goes. Changes to variables go through setEnv, which first notes
 * either the old value or the fact that there was none; the destructor plays these notes back. The
 * environment belongs to the whole process, so two objects alive at once must be destroyed in
 * reverse order of creation.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace tw::test {

TestEnvironment::TestEnvironment() {
    dir_.setAutoRemove(true);
    const QString r = dir_.path();
    for (const char* sub :
         {"home", "config", "data", "cache", "runtime", "program", "home/Desktop"}) {
        QDir().mkpath(r + "/" + sub);
    }
    // Qt expects the runtime folder to be open to its owner alone, whatever the umask gave it.
    QFile::setPermissions(runtimeDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", home());
    setEnv("XDG_CONFIG_HOME", r + "/config");
    setEnv("XDG_DATA_HOME", r + "/data");
    setEnv("XDG_CACHE_HOME", r + "/cache");
    setEnv("XDG_RUNTIME_DIR", runtimeDir());
    setEnv("TIDEWAKE_REGISTRY", registryPath());
    setEnv("TIDEWAKE_FAVORITES", r + "/home/Favorites");
}

TestEnvironment::~TestEnvironment() {
    // Restore in reverse order, so a variable set twice ends with its first saved value.
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it)
        qputenv(it->first.constData(), it->second);
    // Must come after the loop above: a variable unset at first and then set twice is in both
    // lists, and has to end up unset.
    for (const QByteArray& name : unset_) qunsetenv(name.constData());
}

QString TestEnvironment::home() const { return dir_.path() + "/home"; }
QString TestEnvironment::registryPath() const { return dir_.path() + "/config/registry.sqlite3"; }
QString TestEnvironment::programFolder() const { return dir_.path() + "/program/"; }
QString TestEnvironment::runtimeDir() const { return dir_.path() + "/runtime"; }

void TestEnvironment::setEnv(const char* name, const QString& value) {
    if (qEnvironmentVariableIsSet(name)) {
        saved_.append({QByteArray(name), qgetenv(name)});
    } else if (!unset_.contains(QByteArray(name))) {
        unset_.append(QByteArray(name));
    }
    qputenv(name, value.toLocal8Bit());
}

QString stageDir() { return QStringLiteral(TW_STAGE_DIR); }

}  // namespace tw::test
