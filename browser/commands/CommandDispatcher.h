#pragma once
// Carries out internal command addresses on a window.
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::browser {

class CommandTarget;

// Runs `address` ("tic:" or a longer prefix) on `target`.
void runInternalCommand(const QString& address, CommandTarget& target);

// Starts programs for "surf.shell" and the options commands; tests replace it.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProgramStarter(ProgramStarter starter);

}  // namespace tw::browser
