/*
 * Starts the setup program with the given arguments, waits for its end and hands back exit state
 * and both output streams as one value.
 */
#include "tests/setup/SetupRun.h"

#include <QProcess>

#include "tests/support/TestEnvironment.h"

namespace tw::test {

SetupRun runSetup(const QStringList& arguments, const QString& program) {
    QProcess process;
    process.setProgram(program.isEmpty() ? stageDir() + QStringLiteral("/twsetup") : program);
    process.setArguments(arguments);
    process.start();
    SetupRun run;
    // Also false when the program could not start; exitCode then stays -1 and err holds the
    // reason, not the child's output.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("twsetup did not finish: ") + process.errorString();
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace tw::test
