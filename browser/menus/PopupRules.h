#pragma once
// What opening a menu changes: the opened item's caption (without "&") picks the rule;
// each change names an item of that menu by its caption (without the shortcut).
#include <QList>
#include <QString>
#include <optional>

namespace tw::browser {

class MenuState;

class PopupRules {
public:
    struct Change {
        QString caption;
        std::optional<bool> enabled;
        std::optional<bool> checked;
    };
    // "File", "Edit", "View", "GoWake", "Bookmarks", "Web Info", "Fonts"; other menus
    // have no rule. The File rule first takes the library's offline state into the view.
    static QList<Change> changes(const QString& openedCaption, MenuState& state);
    // "&Print\tCtrl+P" -> "&Print"; "&File" -> "File" with `stripAccess`.
    static QString plainCaption(const QString& caption, bool stripAccess);
};

}  // namespace tw::browser
