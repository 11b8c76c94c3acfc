#pragma once
// The main window's menu tree as a table: every item in the order it is added, with its
// caption (shortcut after a tab), help text, state and key. A key is the two-character
// code of its menu followed by the command, which is the English caption without "&",
// "..." and shortcut.
#include <QList>
#include <QString>

namespace tw::browser {

struct MenuRow {
    int parent = -1;  // row index of the parent in the same table; -1 for the menu bar
    QString caption;
    QString helpText;
    bool checked = false;
    bool enabled = true;
    QString key;
};

struct InstalledComponent {
    QString name;
    QString path;
    bool present = false;
};

// Addresses behind the Search drop-down list.
struct SearchAddresses {
    QString siteName;  // the product site's name: the caption of its own search entry
    QString search;    // the product's search address
    QString altavista, yahoo, engines;
};

class MenuTree {
public:
    // File to Help. `separator` is the menu kit's separator marker.
    static QList<MenuRow> rows(const QString& separator,
                               const QList<InstalledComponent>& components);
    // The five caption-less groups behind the navigation toolbar's drop-down arrows.
    static QList<MenuRow> dropDownRows(const QString& separator, const SearchAddresses& search);
    // One item per recent page under the GoWake menu (parent -1 here), the current one
    // checked; "(Empty)" disabled when there is none. `fit` fits a title into the menu.
    struct RecentPage {
        QString address, title;
    };
    template <typename Fit>
    static QList<MenuRow> recentPageRows(const QList<RecentPage>& pages, int current, Fit fit) {
        QList<MenuRow> out;
        const int marked = current < 1 ? 1 : current;  // slot 0 counts as slot 1
        for (int i = 0; i < pages.size(); ++i) {
            if (pages[i].address.isEmpty()) continue;
            out.append({-1, fit(pages[i].title), pages[i].address, i + 1 == marked, true,
                        QStringLiteral("3C")});
        }
        if (out.isEmpty()) {
            out.append(
                {-1, QStringLiteral("(Empty)"), QString(), false, false, QStringLiteral("3C")});
        }
        return out;
    }

    // Menu codes of the top-level menus, by menu-bar position 1 to 8.
    static const QStringList& barCodes();
};

}  // namespace tw::browser
