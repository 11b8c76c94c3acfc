#pragma once
// The HTML page that lists the history, most recent visit first.
#include <QString>

namespace tw::browser {

// Writes the page as a new "twt_hst#####.htm" file in `programFolder` (read-only afterwards)
// and returns its path; empty when no free name is left or the history cannot be read. The
// page is UTF-8 and says so; addresses and titles are HTML-escaped.
QString generateHistoryPage(const QString& historyFile, const QString& programFolder,
                            const QString& userName);

}  // namespace tw::browser
