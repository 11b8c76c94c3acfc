/*
 * Builds the pager request address and turns load progress into a percentage, keeping no state
 * between calls.
 */
#include "browser/dialogs/IcqMessage.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

#include "BuildSettings.h"

namespace tw::browser::IcqMessage {

QString serviceBase() {
    // A variable holding only blanks counts as unset. Trailing slashes are cut because the request
    // path brings its own leading slash.
    QString set = qEnvironmentVariable("TIDEWAKE_ICQ_URL").trimmed();
    if (set.isEmpty()) set = QString::fromUtf8(tw::build::icqUrl);
    while (set.endsWith(QLatin1Char('/'))) set.chop(1);
    return set;
}

QString sendAddress(const QString& base, const QString& nick, const QString& email,
                    const QString& subject, const QString& body, const QString& number) {
    auto field = [](const QString& value) {
        // Percent-encoding leaves plain ASCII, so the Latin-1 conversion loses nothing.
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    return base + QStringLiteral("/scripts/WWPMsg.dll") + QStringLiteral("?from=") + field(nick) +
           QStringLiteral("&fromemail=") + field(email) + QStringLiteral("&subject=") +
           field(subject) + QStringLiteral("&body=") +
           field(QStringLiteral("[TidewakeUser]") + body) + QStringLiteral("&to=") + field(number);
}

int progressPercent(int progress, int maximum) {
    if (maximum <= 0) return 0;
    // Working in double keeps the product from overflowing int. 2 of 3 gives 67, and 5 of 4 is
    // clamped to 100.
    const long long percent = std::llround(double(progress) * 100.0 / double(maximum));
    return int(std::clamp<long long>(percent, 0, 100));
}

}  // namespace tw::browser::IcqMessage
