/*
 * Plugs two handlers into the data-file classes, so that those can report a failure without
 * knowing about windows or message boxes. The current window is looked up when a handler runs, not
 * when it is installed.
 */
#include "browser/core/DataFileReports.h"

#include "browser/core/ErrorReport.h"
#include "browser/core/MessageTitles.h"
#include "browser/core/Module1.h"
#include "browser/core/frmBrowser.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "browser/history/HistoryFile.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

void installDataFileReports() {
    DefaultDataFile::setStandardReport([](const QString& fileName) {
        frmBrowser* window = module1().currentBrowser;
        QString shown = fileName;
        // With no current window nothing can shorten the name: it is shown in full, and the box
        // gets a null parent.
        if (window) {
            bool shortened = false;
            shown = window->shortenCaption(fileName, shortened, 2400, false);
        }
        tw::platform::Dialogs::instance().messageBox(DefaultDataFile::failureMessage(shown),
                                                     tw::platform::vbInformation, kErrorTitle,
                                                     window);
    });
    // This one goes through the general error report, where the user may choose to quit, so the
    // call may not return.
    HistoryFile::setCreateFailureReport([] {
        // 75: path/file access error, what a file that cannot be written reports.
        reportError(QStringLiteral("011C"),
                    RuntimeError{75, QStringLiteral("Path/File access error")});
    });
}

}  // namespace tw::browser
