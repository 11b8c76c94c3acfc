/*
 * Appends one text line per event to the file named by the environment, and does nothing when no
 * file is named. Timed steps are formatted here and go out through the same writer as plain
 * events.
 */
#include "browser/program/EventProbe.h"

#include <time.h>

#include <QElapsedTimer>
#include <QFile>

namespace tw::browser {

namespace {
const QString& eventsPath() {
    // Read once, at the first call; a later change of the variable has no effect in this process.
    static const QString path = qEnvironmentVariable("TIDEWAKE_EVENTS");
    return path;
}
}  // namespace

void recordEvent(const QString& event, const QString& argument) {
    const QString& path = eventsPath();
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    QByteArray line = event.toUtf8();
    if (!argument.isEmpty()) line += ' ' + argument.toUtf8();
    file.write(line + '\n');
}

void recordStep(const char* name) {
    if (eventsPath().isEmpty()) return;
    static QElapsedTimer sinceMain;
    // The first mark starts the clock, so its own elapsed time is close to 0. The processor time
    // below belongs to the calling thread: 0 s and 12,500,000 ns give 12.5.
    if (!sinceMain.isValid()) sinceMain.start();
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuMs = double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6;
    recordEvent(QStringLiteral("step"), QStringLiteral("%1 %2 %3")
                                            .arg(QString::fromLatin1(name))
                                            .arg(double(sinceMain.nsecsElapsed()) / 1e6, 0, 'f', 1)
                                            .arg(cpuMs, 0, 'f', 1));
}

}  // namespace tw::browser
