#pragma once
// The editing and page commands by number, as the menus, keys and toolbar ask for them: the
// editing ones act on the address box while it has (or last had) the focus, the rest on the
// page through the engine, when the command-allowed rules let them.
#include <QVariant>

class QWidget;

namespace tw::browser {

class AddressBand;
class BrowserWindow;
class MenuActions;

class PageCommands {
public:
    PageCommands(BrowserWindow& window, AddressBand& band, MenuActions& actions);

    // Tests or runs `command`; `result` tells whether it was available.
    void run(int command, const QVariant& option, bool execute, bool& result);

private:
    BrowserWindow& window_;
    AddressBand& band_;
    MenuActions& actions_;
};

}  // namespace tw::browser
