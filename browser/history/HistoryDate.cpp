#include "browser/history/HistoryDate.h"

#include <cmath>

namespace tw::browser {

namespace {
constexpr double kMsecsPerDay = 86400000.0;
const QDate kEpoch(1899, 12, 30);
}  // namespace

double toHistoryDate(const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const double days = static_cast<double>(kEpoch.daysTo(local.date()));
    const double time = local.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // Before the epoch the whole part counts back while the time of day still counts forward.
    return days >= 0 ? days + time : days - time;
}

QDateTime fromHistoryDate(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return QDateTime();
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    auto msecs = static_cast<qint64>(std::llround(fraction * kMsecsPerDay));
    qint64 dayCount = static_cast<qint64>(whole);
    if (msecs >= static_cast<qint64>(kMsecsPerDay)) {
        msecs -= static_cast<qint64>(kMsecsPerDay);
        dayCount += 1;  // the time of day rounded up to the next midnight
    }
    return QDateTime(kEpoch.addDays(dayCount),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

}  // namespace tw::browser
