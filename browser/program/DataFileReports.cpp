#include "browser/program/DataFileReports.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QThread>

#include "browser/datafiles/DefaultDataFile.h"
#include "browser/history/HistoryFile.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/WindowCaption.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

namespace {
// History upkeep runs on a worker thread; a message box may only be shown by the window's
// thread, so a failure found there is handed over.
void onWindowThread(std::function<void()> report) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        report();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(report), Qt::QueuedConnection);
}
}  // namespace

void installDataFileReports() {
    DefaultDataFile::setStandardReport([](const QString& fileName) {
        onWindowThread([fileName] {
            QWidget* window = module1().currentBrowser;
            QString shown = fileName;
            if (window) {
                bool shortened = false;
                shown = shortenCaption(*window, fileName, shortened, 2400, false);
            }
            tw::platform::Dialogs::instance().messageBox(DefaultDataFile::failureMessage(shown),
                                                         tw::platform::vbInformation, kErrorTitle,
                                                         window);
        });
    });
    HistoryFile::setCreateFailureReport([] {
        onWindowThread([] {
            // 75: path/file access error, what a file that cannot be written reports.
            reportError(QStringLiteral("011C"),
                        RuntimeError{75, QStringLiteral("Path/File access error")});
        });
    });
}

}  // namespace tw::browser
