#pragma once
// Dates in the history file: a double counting days since 30 December 1899, the fraction
// being the time of day (local time, as the visitor saw it).
#include <QDateTime>

namespace tw::browser {

double toHistoryDate(const QDateTime& when);
// An invalid QDateTime for values that name no date (NaN, infinities, far out of range).
QDateTime fromHistoryDate(double days);

}  // namespace tw::browser
