/*
 * Maps short keys to addresses in a fixed order of lookup. GetUrl lowers the key and tries the
 * table of site paths first, joining a hit to the product site. Other keys are compared one by one
 * and answered from the build settings, the search address or the bare domain. The domain and
 * search address are looked up in the environment on each call, so a change there takes effect
 * without a restart.
 */
#include "library/object/UrlTable.h"

#include <QHash>

#include "BuildSettings.h"

namespace tw::library {

namespace {

// Trimming comes before the empty test, so a variable that holds only spaces counts as unset and
// the build setting is used. The fallback is read as UTF-8 and returned untrimmed.
QString fromEnvironment(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

// Keys whose address is a path below the product site.
const QHash<QString, QString>& sitePaths() {
    // Built once, at the first call, and shared afterwards. Lookup is exact on a lowered key, so a
    // key added here must be written in lower case or it can never be found. Note that "update"
    // and "updates" are separate entries with different paths.
    static const QHash<QString, QString> paths{
        {QStringLiteral("main"), QStringLiteral("/")},
        {QStringLiteral("home"), QStringLiteral("/home/")},
        {QStringLiteral("memberservices"), QStringLiteral("/support/members/")},
        {QStringLiteral("security"), QStringLiteral("/support/security/")},
        {QStringLiteral("versions"), QStringLiteral("/support/versions/")},
        {QStringLiteral("updates"), QStringLiteral("/support/updates/")},
        {QStringLiteral("special"), QStringLiteral("/support/special/")},
        {QStringLiteral("releases"), QStringLiteral("/support/releasenotes/")},
        {QStringLiteral("news"), QStringLiteral("/support/news/")},
        {QStringLiteral("infosupport"), QStringLiteral("/support/infosupport/")},
        {QStringLiteral("help"), QStringLiteral("/help/")},
        {QStringLiteral("development"), QStringLiteral("/support/development/")},
        {QStringLiteral("chat"), QStringLiteral("/chatrooms/")},
        {QStringLiteral("abouttwonline"), QStringLiteral("/about/")},
        {QStringLiteral("engines"), QStringLiteral("/engines/")},
        {QStringLiteral("update"), QStringLiteral("/update/")},
        {QStringLiteral("suggested"), QStringLiteral("/suggested/")},
    };
    return paths;
}

}  // namespace

QString UrlTable::productDomain() {
    return fromEnvironment("TIDEWAKE_PRODUCT_DOMAIN", tw::build::productDomain);
}

QString UrlTable::productSite() {
    // The site has no trailing slash because each path in the table begins with one. A path added
    // without it would run into the word "browser".
    return QStringLiteral("http://www.") + productDomain() + QStringLiteral("/browser");
}

QString UrlTable::searchUrl() {
    return fromEnvironment("TIDEWAKE_SEARCH_URL", tw::build::searchUrl);
}

QString UrlTable::GetUrl(const QString& sKey) {
    // For example "Help" becomes "help", finds "/help/" and yields the product site followed by
    // that path, so the address ends in "/browser/help/".
    const QString key = sKey.toLower();
    const auto path = sitePaths().constFind(key);
    // Comparing iterators from two calls of sitePaths() is valid because both refer to the same
    // static table.
    if (path != sitePaths().constEnd()) return productSite() + *path;
    if (key == QLatin1String("search")) return searchUrl();
    if (key == QLatin1String("info") || key == QLatin1String("contact")) {
        return QString::fromUtf8(tw::build::infoEmail);
    }
    if (key == QLatin1String("debug") || key == QLatin1String("bugreport")) {
        return QString::fromUtf8(tw::build::bugEmail);
    }
    if (key == QLatin1String("altavista")) return QString::fromUtf8(tw::build::altavistaUrl);
    if (key == QLatin1String("yahoo")) return QString::fromUtf8(tw::build::yahooUrl);
    if (key == QLatin1String("base")) return productDomain() + QStringLiteral("/browser/");
    return QString();
}

}  // namespace tw::library
