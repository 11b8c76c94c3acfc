#pragma once
// Runs the staged twsetup (or another copy) as a child process in the test's environment.
#include <QString>
#include <QStringList>

namespace tw::test {

struct SetupRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

SetupRun runSetup(const QStringList& arguments, const QString& program = QString());

}  // namespace tw::test
