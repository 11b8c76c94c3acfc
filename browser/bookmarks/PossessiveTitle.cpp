/*
 * Trims the name, then picks the ending by its last letter: "boss" gives "boss' Bookmarks", "Ann"
 * gives "Ann's Bookmarks".
 */
#include "browser/bookmarks/PossessiveTitle.h"

namespace tw::browser {

QString possessiveTitle(const QString& userName) {
    const QString name = userName.trimmed();
    const bool endsInS = name.endsWith(QLatin1Char('s'), Qt::CaseInsensitive);
    return name + (endsInS ? QStringLiteral("'") : QStringLiteral("'s")) +
           QStringLiteral(" Bookmarks");
}

}  // namespace tw::browser
