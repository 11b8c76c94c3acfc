/*
 * Routes a numbered command to the address box or to the page's engine. The box gets the editing
 * commands while it has the focus; otherwise the command-allowed test decides before the engine is
 * asked to run anything. A refused editing command ends quietly, while another refused command
 * tells the user.
 */
#include "browser/window/PageCommands.h"

#include <QMainWindow>

#include "browser/commands/BrowserWindow.h"
#include "browser/commands/ControlError.h"
#include "browser/menus/CommandAllowed.h"
#include "browser/menus/MenuActions.h"
#include "browser/program/Module1.h"
#include "browser/window/AddressBand.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/EngineCommands.h"

namespace tw::browser {

using tw::platform::Dialogs;
using tw::platform::EngineCommands;

PageCommands::PageCommands(BrowserWindow& window, AddressBand& band, MenuActions& actions)
    : window_(window), band_(band), actions_(actions) {}

void PageCommands::run(int command, const QVariant& option, bool execute, bool& result) {
    // Set first, so that the early returns for refused commands report false.
    result = false;
    const bool editing =
        command == 15 || command == 16 || command == 17 || command == 26 || command == 31;
    // The box is asked before the page's test, so a page that allows no copying does not stop a
    // copy from the box.
    if (editing && band_.boxHasFocus()) {
        band_.editCommand(command, execute, result);
        return;
    }
    // The page's own status decides, as the command-allowed test does.
    EngineCommands& engine = actions_.engine();
    const bool allowed = CommandAllowed::test(command, actions_);
    if (editing) {
        if (!allowed) return;
        result = true;
        // A mere test stops at the left operand and leaves the engine alone. An option that holds
        // no number is passed as 0.
        if (execute && !engine.exec(command, option.toInt()))
            showControlError(QStringLiteral("ExecWB"), window_.isLoading(), &window_.mainWindow());
        return;
    }
    if (!allowed) {
        Dialogs::instance().messageBox(
            QStringLiteral("This action is cannot be executed at this time.") +
                module1().lineBreak + QStringLiteral("Please try again later.'"),
            tw::platform::vbInformation, QStringLiteral("Tidewake III"));
        return;
    }
    if (!engine.exec(command, option.toInt()))
        showControlError(QStringLiteral("ExecWB"), window_.isLoading(), &window_.mainWindow());
    result = true;
}

}  // namespace tw::browser
