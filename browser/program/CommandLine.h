#pragma once
// The browser's command line: profile manager, profile, start address, toolbar state.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tw::browser {

struct CommandLineHooks {
    // Initialises the library and shows the profile manager; its result (0 ends the process).
    std::function<qint32()> openProfileManager;
    std::function<bool(const QString&)> profileExists;
    // Writes "Current User".
    std::function<void(const QString&)> setCurrentUser;
};

struct CommandLineResult {
    QString startUrl;
    std::optional<QString> toolbarState;
    bool endProcess = false;
};

// `commandLine`: the text after the program name.
CommandLineResult parseCommandLine(const QString& commandLine, const CommandLineHooks& hooks);

// The system hands the arguments already split and unquoted; this rebuilds the line as a
// shortcut writes it: a value after "-p" or "-u" goes back into double quotes.
QString joinArguments(const QStringList& arguments);

}  // namespace tw::browser
