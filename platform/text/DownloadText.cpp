/*
 * Turns raw download numbers and platform error descriptions into the strings a user reads. The
 * progress figures derive a rate from the bytes read and the elapsed time, then use that rate to
 * estimate the time left, which is formatted as a duration. The functions keep no state, so they
 * may be called in any order.
 */
#include "platform/text/DownloadText.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace tw::platform {

QString DownloadText::duration(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    // 3725 seconds leave 125 after the full hour, which gives 2 minutes and 5 seconds.
    const qint64 minutes = (seconds % 3600) / 60;
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours != 0) {
        return QStringLiteral("%1:%2:%3 hours")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(secs);
    }
    return QStringLiteral("%1:%2 minutes").arg(minutes).arg(secs);
}

QString DownloadText::twoDecimals(double value) { return QString::number(value, 'f', 2); }

DownloadText::Progress DownloadText::progress(double read, double expected, double elapsedSeconds) {
    Progress p;
    // An unknown size of 0 counts as 0 percent, which avoids dividing by zero.
    const double percent = expected > 0 ? read * 100.0 / expected : 0.0;
    p.percent = std::clamp(static_cast<int>(std::nearbyint(percent)), 0, 100);
    p.status = twoDecimals(read / 1024.0) + QStringLiteral(" KB of ") +
               twoDecimals(expected / 1024.0) + QStringLiteral(" KB");
    const double elapsed = std::max(elapsedSeconds, 1.0);
    // Both floors, one second and 1 KB per second, keep the divisors above zero. 10240 of 40960
    // bytes in 5 seconds give a rate of 2, so the remaining 30 KB take 15 seconds.
    const double rate = std::max(read / elapsed / 1024.0, 1.0);
    // Compares the unrounded percentage: at 99.9 the bar already shows 100, but a duration is
    // still given.
    if (percent == 100.0) {
        p.remaining = QStringLiteral("0.00");
    } else {
        const double left = std::max((expected - read) / 1024.0 / rate, 0.0);
        p.remaining = duration(static_cast<qint64>(std::nearbyint(left)));
    }
    p.rate = twoDecimals(rate) + QStringLiteral(" Kbps");
    return p;
}

QString DownloadText::userText(const QString& description, bool connected) {
    QString text = description.trimmed();
    if (text.startsWith(QLatin1String("system error &h"), Qt::CaseInsensitive)) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        // Only the words after the first full stop are kept; a prefix without one leaves nothing.
        text = dot < 0 ? QString() : text.mid(dot + 1).trimmed();
    }
    // The comparisons below need the whole text to match, including a final full stop where the
    // literal has one.
    const QString lower = text.toLower();
    if (lower == QLatin1String("the server name or address could not be resolved")) {
        if (!connected)
            text += QStringLiteral(". This could be a result of no Internet connection");
    } else if (lower == QLatin1String("not enough storage is available to process this command.") ||
               lower == QLatin1String("the access code is invalid.")) {
        text = QStringLiteral("Unable to complete the download of this file. Please click Retry");
    } else if (lower == QLatin1String("the handle is invalid.")) {
        text = QStringLiteral("The url could not be found");
    }
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

QString DownloadText::shortenMiddle(const QString& text, int maxChars) {
    if (text.size() <= maxChars) return text;
    // For 10 characters, 7 remain beside the dots: 3 from the start and 4 from the end.
    const int keep = std::max(maxChars - 3, 0);
    const int head = keep / 2;
    return text.left(head) + QStringLiteral("...") + text.right(keep - head);
}

}  // namespace tw::platform
