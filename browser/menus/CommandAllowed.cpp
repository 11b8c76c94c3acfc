/*
 * Answers from the window's live state whether a command may run: a number is checked against the
 * engine's status bits, a text against one page or bookmark condition.
 */
#include "browser/menus/CommandAllowed.h"

#include "browser/menus/MenuState.h"

namespace tw::browser {

bool CommandAllowed::test(const QVariant& command, const MenuState& state) {
    if (command.typeId() == QMetaType::Int || command.typeId() == QMetaType::LongLong) {
        // Only this bit counts: a status of 3 passes, 1 does not.
        return (state.engineCommandStatus(command.toInt()) & kEnabledBit) != 0;
    }
    const QString text = command.toString().toLower();
    if (text == QLatin1String("add to bookmarks") || text == QLatin1String("add to links")) {
        return state.isRealPage();
    }
    if (text == QLatin1String("find in page") || text == QLatin1String("find next")) {
        return state.documentLoaded();
    }
    if (text == QLatin1String("edit bookmarks")) return !state.bookmarkListEmpty();
    return false;
}

}  // namespace tw::browser
