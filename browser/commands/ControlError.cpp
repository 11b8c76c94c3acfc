#include "browser/commands/ControlError.h"

#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

void showControlError(const QString& operation, bool loading, QWidget* parent) {
    if (loading) return;
    QString what;
    if (operation == QLatin1String("ExecWB")) {
        what = QStringLiteral("execute this command.");
    } else if (operation == QLatin1String("Navigate")) {
        what = QStringLiteral("navigate to this url.");
    } else {
        return;
    }
    const QString& br = module1().lineBreak;
    tw::platform::Dialogs::instance().messageBox(
        QStringLiteral("A WebBrowser error occurred while attempting to") + br + what + br + br +
            QStringLiteral("You should be able to continue normally."),
        tw::platform::vbExclamation, kTitle, parent);
}

}  // namespace tw::browser
