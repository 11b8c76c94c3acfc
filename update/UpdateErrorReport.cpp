/*
 * Turns an unexpected exception into a message box and a decision to go on or end. numberOf()
 * picks the number to show and report() builds the text; the one state they keep is handled_, the
 * count of faults the user chose to continue from, so a single object must serve the whole run for
 * the limit to work.
 */
#include "update/UpdateErrorReport.h"

#include <QApplication>
#include <cerrno>
#include <new>
#include <system_error>

#include "platform/dialogs/Dialogs.h"
#include "update/UpdateSettings.h"

namespace tw::update {

using tw::platform::Dialogs;

int UpdateErrorReport::numberOf(const std::exception& e) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
        return system->code().value();
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) return ENOMEM;
    // This is meaningful just when errno was set to zero before the failed step, as
    // frmMain::guarded() does; otherwise an older error would be shown.
    return errno;
}

bool UpdateErrorReport::report(const QString& code, int number, const QString& description,
                               QWidget* parent) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    const QString title = QStringLiteral("Tidewake AutoUpdate - Error");
    const QString contact = QStringLiteral("Please contact ") + UpdateSettings::bugAddress();
    // The fourth fault after three that the user chose to go on from ends the program.
    if (handled_ >= 3) {
        Dialogs::instance().messageBox(
            QStringLiteral("Too many errors, quitting application.\r\n") + contact,
            tw::platform::vbCritical, title, parent);
        return false;
    }
    const QString text =
        QStringLiteral("An unexpected error has occurred.\r\n\r\nThe error number is ") +
        QString::number(number) + QStringLiteral("\r\nThe string describing this error is:\r\n") +
        description + QStringLiteral("\r\n\r\nThe error occurred in Module h") + code +
        QStringLiteral("\r\n\r\n") + contact +
        QStringLiteral(". Resuming\r\nprogram execution may have unpredictable results.\r\n") +
        QStringLiteral("Do you want to attemp to continue?");
    const int answer = Dialogs::instance().messageBox(
        text, tw::platform::vbYesNo | tw::platform::vbCritical, title, parent);
    if (answer != tw::platform::vbYes) return false;
    // A Yes alone raises the count: it goes 0, 1, 2, 3, and the next fault gets the closing
    // message without a question.
    ++handled_;
    return true;
}

}  // namespace tw::update
