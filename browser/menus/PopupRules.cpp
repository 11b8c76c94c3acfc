/*
 * Works out which items of a menu to enable, disable or check when that menu opens. changes()
 * reduces the opened caption to a plain name, asks MenuState and CommandAllowed about the window,
 * and returns the results as a list. It doesn't touch the menu itself; applying the list is left
 * to the caller.
 */
#include "browser/menus/PopupRules.h"

#include "browser/menus/CommandAllowed.h"
#include "browser/menus/MenuState.h"

namespace tw::browser {

namespace {
// The check mark stays unset, which is different from false: this change says nothing about it.
PopupRules::Change enable(const char* caption, bool on) {
    return {QString::fromUtf8(caption), on, std::nullopt};
}
PopupRules::Change check(const char* caption, bool on) {
    return {QString::fromUtf8(caption), std::nullopt, on};
}
}  // namespace

QString PopupRules::plainCaption(const QString& caption, bool stripAccess) {
    // Without a tab the whole caption is kept. Menu names are compared without "&", but the
    // captions in a Change keep it, so finding an item needs `stripAccess` false.
    QString c = caption.section(QLatin1Char('\t'), 0, 0);
    if (stripAccess) c.remove(QLatin1Char('&'));
    return c;
}

QList<PopupRules::Change> PopupRules::changes(const QString& opened, MenuState& s) {
    const QString menu = plainCaption(opened, true);
    if (menu == QLatin1String("File")) {
        // Has to run before offline() is read below, or the check mark would show the view's
        // earlier state.
        s.syncOffline();
        const bool page = s.isRealPage();
        return {enable("E&dit with Tidepen", page),
                enable("&Save", CommandAllowed::test(70, s)),
                enable("Save &As...", CommandAllowed::test(71, s)),
                enable("&Print", CommandAllowed::test(27, s)),
                enable("Print Pre&view...", CommandAllowed::test(2003, s)),
                enable("Page Set&up...", CommandAllowed::test(2004, s)),
                check("Of&fline Surfing", s.offline())};
    }
    if (menu == QLatin1String("Edit")) {
        // The first five ask editCommandAvailable(), which takes the address box's focus into
        // account; the two find items go through CommandAllowed by name.
        return {enable("Cut", s.editCommandAvailable(16)),
                enable("Copy", s.editCommandAvailable(15)),
                enable("Paste", s.editCommandAvailable(26)),
                enable("Delete", s.editCommandAvailable(17)),
                enable("Select All", s.editCommandAvailable(31)),
                enable("Find in Page", CommandAllowed::test(QStringLiteral("find in page"), s)),
                enable("Find Next", CommandAllowed::test(QStringLiteral("find next"), s))};
    }
    if (menu == QLatin1String("View")) {
        const bool page = s.isRealPage();
        // The first four items sit in the Toolbars submenu, which has no rule of its own, so their
        // check marks are brought up to date when View opens.
        return {check("Tidewake Logo", s.logoVisible()),
                check("&StatusBar", s.statusBarVisible()),
                check("DizUzar", s.sidePanelVisible()),
                check("MiniBrowser", s.miniPanelVisible()),
                enable("Page &Source", page),
                enable("Page &Properties", page),
                enable("Last Surfing's &Info", false)};
    }
    if (menu == QLatin1String("GoWake")) {
        return {enable("Back", s.toolbarCommandAvailable(QStringLiteral("Back"))),
                enable("Forward", s.toolbarCommandAvailable(QStringLiteral("Forward"))),
                enable("Stop", s.toolbarCommandAvailable(QStringLiteral("Stop")))};
    }
    if (menu == QLatin1String("Bookmarks")) {
        return {
            enable("Add to Bookmarks", CommandAllowed::test(QStringLiteral("add to bookmarks"), s)),
            enable("Edit Bookmarks...", CommandAllowed::test(QStringLiteral("edit bookmarks"), s)),
            enable("Add to Links", CommandAllowed::test(QStringLiteral("add to links"), s))};
    }
    if (menu == QLatin1String("Web Info")) {
        // History is not listed and keeps the state it has.
        return {enable("BookMarks", !s.bookmarkListEmpty()), enable("Instructions", false),
                enable("Compare", false)};
    }
    if (menu == QLatin1String("Fonts")) return {enable("Select", false)};
    return {};
}

}  // namespace tw::browser
