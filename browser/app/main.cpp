// tidewake: the browser program. The first window's load starts everything.
#include <QApplication>
#include <QTimer>

#include "browser/app/frmBrowser.h"
#include "browser/program/CommandLine.h"
#include "browser/program/EventProbe.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/instances/InstanceLock.h"
#include "platform/instances/TerminationWatcher.h"
#include "platform/webview/EngineGraphics.h"
#include "platform/webview/WebSchemes.h"
#include "setup/UserProgramFolder.h"

int main(int argc, char** argv) {
    tw::browser::recordStep("main");
    tw::platform::WebSchemes::registerSchemes();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    tw::platform::EngineGraphics::choose(arguments);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tw::browser::recordStep("application");
    QApplication::setApplicationName(QStringLiteral("tidewake"));
    QApplication::setOrganizationName(QStringLiteral("halvorn"));
    // No display name: the toolkit would append it to every window title on X11, and the
    // captions are the program's own texts. The desktop file ties windows to the launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("tidewake"));

    using namespace tw::browser;
    Module1& m = module1();
    // Started from a system install, the user's files live in a program folder of their own.
    QString folderError;
    m.programFolder = tw::setup::UserProgramFolder::forProgram(m.programFolder, &folderError);
    if (m.programFolder.isEmpty()) {
        tw::platform::Dialogs::instance().messageBox(
            QStringLiteral("Tidewake Browser could not make your program folder.") + m.lineBreak +
                folderError,
            tw::platform::vbCritical, kErrorTitle);
        return 1;
    }
    m.commandLine = joinArguments(QCoreApplication::arguments().mid(1));
    m.instanceLock = std::make_shared<tw::platform::InstanceLock>(QStringLiteral("tidewake"));

    // Asked to stop by the session: close the windows as the user would, saving.
    tw::platform::TerminationWatcher watcher;
    QObject::connect(&watcher, &tw::platform::TerminationWatcher::terminationRequested, [] {
        QWidget* current = module1().currentBrowser;
        OpenWindows::closeAll(current);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });

    auto* first = new frmBrowser();
    if (!first->Form_Load()) {
        m.endProcess(1);
        return 1;
    }
    return app.exec();
}
