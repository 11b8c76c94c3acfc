/*
 * Runs a private Xvfb server for a test and undoes its change to DISPLAY on destruction. The
 * constructor picks an unused display number, starts the server, polls for its socket and then
 * points DISPLAY at it. If Xvfb is missing or does not start, the constructor returns early,
 * leaving DISPLAY as it was and running() false.
 */
#include "tests/support/XvfbDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace tw::test {

XvfbDisplay::XvfbDisplay() : oldDisplay_(qgetenv("DISPLAY")) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    // A free number, whose socket appears once the server is up.
    int display = 90 + int(QCoreApplication::applicationPid() % 500);
    auto socket = [](int n) { return QStringLiteral("/tmp/.X11-unix/X%1").arg(n); };
    while (QFile::exists(socket(display))) ++display;
    server_.start(xvfb, {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_.waitForStarted()) return;
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(socket(display)) && t.elapsed() < 10000) QThread::msleep(50);
    running_ = QFile::exists(socket(display));
    qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLocal8Bit());
}

XvfbDisplay::~XvfbDisplay() {
    // An empty value also stands for an unset variable, because qgetenv returns the same for both.
    if (oldDisplay_.isEmpty()) {
        qunsetenv("DISPLAY");
    } else {
        qputenv("DISPLAY", oldDisplay_);
    }
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    server_.waitForFinished();
}

}  // namespace tw::test
