#pragma once
// Every menu click ends here: the item's key names its menu (first two characters) and its
// command (the rest); the menu's handler carries the command out.
#include <QString>
#include <optional>

namespace tw::browser {

class MenuCommands;

class MenuDispatcher {
public:
    struct Split {
        QString code;
        QString command;
        QString fullName;               // the part after a tab in the key, when cut off
        std::optional<QString> newKey;  // the key to write back to the item, when cut
    };

    // A key of exactly two characters takes its command from the help text (recent pages
    // and history entries keep their addresses there).
    static Split split(const QString& key, const QString& caption, const QString& helpText);
    // Hands the command to the handler of its code. False for a code without a handler.
    static bool dispatch(const Split& split, int index, MenuCommands& commands);
};

}  // namespace tw::browser
