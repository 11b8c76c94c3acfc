/*
 * Builds the address that opens a page in the translation service. address() looks up the query
 * text for a language pair and puts it between the service base and the page address. An empty
 * result means there is nothing to open, so callers have to check for it.
 */
#include "browser/menus/PageTranslation.h"

#include <QHash>

#include "BuildSettings.h"

namespace tw::browser {

QString PageTranslation::serviceBase() {
    // Read anew at each call, and a value of blanks alone counts as unset.
    const QString set = qEnvironmentVariable("TIDEWAKE_TRANSLATE_URL").trimmed();
    return set.isEmpty() ? QString::fromUtf8(tw::build::translateUrl) : set;
}

QString PageTranslation::queryText(const QString& command) {
    // Each pair sends its own row as the service expects it, including the rows that name
    // the languages the other way round or write the slash plainly.
    static const QHash<QString, QString> rows{
        {QStringLiteral("enTofr"), QStringLiteral("?Sequence=core&Language=English%2FFrench&Url=")},
        {QStringLiteral("enToge"), QStringLiteral("?Sequence=core&Language=English%2FGerman&Url=")},
        {QStringLiteral("enToit"),
         QStringLiteral("?Sequence=core&Language=English%2FItalian&Url=")},
        {QStringLiteral("enTosp"),
         QStringLiteral("?Sequence=core&Language=Spanish%2FEnglish&Url=")},
        {QStringLiteral("enTopo"),
         QStringLiteral("?Sequence=core&Language=English%2FPortuguese&Url=")},
        {QStringLiteral("frToen"), QStringLiteral("?Sequence=core&Language=English/French&Url=")},
        {QStringLiteral("geToen"), QStringLiteral("?Sequence=core&Language=English/German&Url=")},
        {QStringLiteral("spToen"), QStringLiteral("?Sequence=core&Language=English/Spanish&Url=")},
        {QStringLiteral("poToen"),
         QStringLiteral("?Sequence=core&Language=Portuguese/English&Url=")},
    };
    // An unknown command gives an empty string; the lookup is case-sensitive.
    return rows.value(command);
}

QString PageTranslation::address(const QString& command, const QString& pageAddress,
                                 const QString& base) {
    const QString query = queryText(command);
    if (query.isEmpty()) return QString();
    // The query text starts with "?" and ends with "Url=", so the base must not bring a query of
    // its own and the page address has to come last.
    return base + query + pageAddress;
}

}  // namespace tw::browser
