#pragma once
// A private world for one test: its own HOME, XDG folders, settings database and program
// folder, all in a temporary folder removed afterwards. Restores the environment it changed.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace tw::test {

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return dir_.path(); }
    QString home() const;
    QString registryPath() const;   // $TIDEWAKE_REGISTRY
    QString programFolder() const;  // ends in "/", exists
    QString runtimeDir() const;     // $XDG_RUNTIME_DIR

    // Sets a variable for the test's lifetime (restored afterwards).
    void setEnv(const char* name, const QString& value);

private:
    QTemporaryDir dir_;
    QList<QPair<QByteArray, QByteArray>> saved_;
    QList<QByteArray> unset_;
};

// The folder holding the built deliverables (tidewake, libtw30plus.so, twsetup).
QString stageDir();

}  // namespace tw::test
