#pragma once
// The automatic-update reminder: every 30 days, or when the user asks, offers to start the
// update program twupdate from the program folder.
#include <QDateTime>
#include <QString>

namespace tw::browser {

// The reminder; `askUser` when the user asked from a menu or command, false for the
// periodic check at start-up. True when twupdate was started.
bool autoUpdateCheck(bool askUser);

// Whole days from the stored "Last AutoUpdate" to `now`: 0 for an empty value, 31 for a
// value that is not a date.
qint64 daysSinceAutoUpdate(const QString& stored, const QDateTime& now);

// How "Last AutoUpdate" is written.
QString autoUpdateStamp(const QDateTime& when);

}  // namespace tw::browser
