#pragma once
// Recording visits in the history file and clearing or compacting it.
#include <QDateTime>
#include <QString>

namespace tw::browser {

// Records a visit of `url` (the view's location) with the page's `title`. False when the
// address is not a page worth recording (blank, the library's own pages, error pages) or the
// file cannot be written. A revisited address moves to the end of the file, keeping its count
// and first visit; letter case does not make two addresses different, a fragment is dropped.
bool addHistoryEntry(const QString& historyFile, const QString& url, const QString& title,
                     const QString& blankPage, const QDateTime& now = QDateTime::currentDateTime());

// Deletes the record of `url` (letter case and fragment aside), as a revisit blanks the old
// one; compaction removes it later. True when the file no longer holds the address.
bool deleteHistoryEntry(const QString& historyFile, const QString& url);

enum HistoryCompactMode { ClearHistory = 1, ExpireHistory = 2 };
// Mode 1 empties the history; mode 2 removes deleted records and those last visited before
// `historyCutoff`; any other mode only removes deleted records. False on failure (the file is
// then as it was).
bool compactHistory(const QString& historyFile, int mode, const QDateTime& historyCutoff);

}  // namespace tw::browser
