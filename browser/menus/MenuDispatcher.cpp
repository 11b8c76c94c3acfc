/*
 * Turns a clicked menu item into one call on MenuCommands, in two steps. split() takes the item's
 * key apart, then dispatch() picks the handler by the two-character code. Neither keeps any state,
 * so the Split itself carries everything from the first step to the second, along with the
 * shortened key for the item.
 */
#include "browser/menus/MenuDispatcher.h"

#include "browser/menus/MenuCommands.h"

namespace tw::browser {

MenuDispatcher::Split MenuDispatcher::split(const QString& key, const QString& caption,
                                            const QString& helpText) {
    Split s;
    QString k = key;
    const int tab = k.indexOf(QLatin1Char('\t'));
    // Both signs are needed before a key is cut: "..." in the caption and a tab in the key. Key
    // "2CNews\tNews of the day" with caption "News..." gives fullName "News of the day" and newKey
    // "2CNews".
    if (caption.contains(QLatin1String("...")) && tab >= 0) {
        s.fullName = k.mid(tab + 1);
        k = k.left(tab);
        s.newKey = k;
    }
    s.code = k.left(2);
    s.command = k.mid(2);
    if (s.command.isEmpty()) s.command = helpText;
    return s;
}

bool MenuDispatcher::dispatch(const Split& s, int index, MenuCommands& c) {
    const QString& code = s.code;
    const QString& cmd = s.command;
    if (code == QLatin1String("00")) {
        c.fileCommand(cmd);
    } else if (code == QLatin1String("02")) {
        c.editCommand(cmd);
    } else if (code == QLatin1String("04")) {
        c.viewCommand(cmd);
    } else if (code == QLatin1String("06")) {
        c.toolbarsCommand(cmd, index);
    } else if (code == QLatin1String("08")) {
        c.webInfoCommand(cmd);
    } else if (code == QLatin1String("0A")) {
        c.translateCommand(cmd);
    } else if (code == QLatin1String("0C")) {
        c.fontsCommand(cmd);
    } else if (code == QLatin1String("0E")) {
        c.goWakeCommand(cmd);
    } else if (code == QLatin1String("22")) {
        c.bookmarksCommand(cmd);
    } else if (code == QLatin1String("24")) {
        c.editBookmarks();
    } else if (code == QLatin1String("26")) {
        // Reserved: no action.
    } else if (code == QLatin1String("28") || code == QLatin1String("2A") ||
               code == QLatin1String("3C")) {
        c.navigateCommand(cmd);
    } else if (code == QLatin1String("2C")) {
        c.favouriteCommand(index, s.fullName);
    } else if (code == QLatin1String("2E")) {
        c.halvornCommand(cmd, index);
    } else if (code == QLatin1String("30")) {
        c.helpCommand(cmd);
    } else if (code == QLatin1String("32")) {
        c.onlineHelpCommand(cmd);
    } else if (code == QLatin1String("34")) {
        c.aboutCommand(cmd);
    } else if (code == QLatin1String("TB")) {
        // Rows of one drop-down group can share a key, as the search rows do with "TBSearch", so
        // only the index tells them apart.
        c.dropDownCommand(cmd, index);
    } else {
        // An empty or unknown code ends here; the comparison is case-sensitive, so "tb" is not
        // "TB".
        return false;
    }
    return true;
}

}  // namespace tw::browser
