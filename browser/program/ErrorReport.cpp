/*
 * Turns a caught run-time error into a dialog and, unless the user chooses to go on, into the end
 * of the process. The shared error count limits how often the user may continue. Quitting closes
 * the windows first and calls the shared endProcess last, with the choice to save settings passed
 * along in forceSave.
 */
#include "browser/program/ErrorReport.h"

#include <QApplication>
#include <QMainWindow>

#include "BuildSettings.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using namespace tw::platform;

// The library's address wins; the built-in one serves when there is no library object or it
// returns an empty text, so an error before the library is loaded still names a contact.
QString supportContact() {
    Module1& m = module1();
    QString contact;
    if (m.libraryObject) contact = m.libraryObject->GetUrl(QStringLiteral("debug"));
    return contact.isEmpty() ? QString::fromUtf8(tw::build::supportAddress) : contact;
}

void reportError(const QString& locationCode, const RuntimeError& error) {
    Module1& m = module1();
    const QString& br = m.lineBreak;
    const QString errorTitle = QStringLiteral("Tidewake III - Error");
    // Files close with their owners; the pointer goes back to normal.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    const QString contact = supportContact();

    bool quit = false;
    // The count starts at 0 and grows only when the user continues. Four errors can be continued
    // (0 to 3 on entry, 4 after the last); the fifth finds 4 and quits without asking.
    if (m.errorCount > 3) {
        Dialogs::instance().messageBox(QStringLiteral("Too many errors, quitting application.") +
                                           br + QStringLiteral("Please contact ") + contact,
                                       vbCritical | vbOKOnly, errorTitle);
        quit = true;
    } else {
        const QString text =
            QStringLiteral("An unexpected error has occurred.") + br + br +
            QStringLiteral("The error number is ") + QString::number(error.number) + br +
            QStringLiteral("The string describing this error is:") + br + '"' + error.description +
            '"' + br + QStringLiteral("The error occurred in Module h") + locationCode + br + br +
            QStringLiteral("Please contact ") + contact + QStringLiteral(". Resuming") + br +
            QStringLiteral("program execution may have unpredictable results.") + br +
            QStringLiteral("Do you want to attemp to continue?");
        if (Dialogs::instance().messageBox(text, vbYesNo | vbCritical, errorTitle) == vbYes) {
            ++m.errorCount;
            return;
        }
        if (Dialogs::instance().messageBox(QStringLiteral("In light of this error, do you still") +
                                               br + QStringLiteral("want to save your Settings?"),
                                           vbYesNo | vbQuestion,
                                           QStringLiteral("Tidewake III")) == vbYes) {
            // Must be set before the windows are closed below, because the default endProcess ends
            // the process without saving anything.
            m.forceSave = true;
        }
        quit = true;
    }
    if (quit) {
        // Every window runs its closing steps, then the process ends at once.
        QWidget* current = m.currentBrowser;
        // Has to come before endProcess, whose default is std::_Exit: no destructors or exit
        // handlers run after it.
        OpenWindows::closeAll(current);
        m.endProcess(0);
    }
}

}  // namespace tw::browser
