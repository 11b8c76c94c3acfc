#pragma once
// What the address box can suggest: a page of the history, a bookmark or a link, or one
// address that is several of them.
#include <QString>
#include <QtGlobal>

namespace tw::browser {

enum SuggestionSource : quint8 { FromHistory = 1, FromBookmarks = 2, FromLinks = 4 };

struct SuggestionEntry {
    QString title;
    QString address;
    QString folder;  // a bookmark's folders, outermost first, joined by " / "
    quint8 sources = 0;
    qint32 visits = 0;
    double lastVisit = 0.0;  // a history date

    bool operator==(const SuggestionEntry&) const = default;
};

}  // namespace tw::browser
