#include "browser/commands/CommandTrust.h"

namespace tw::browser {

bool isTrustedCommandSource(const QUrl& originOrAddress, const QString& mainSiteUrl) {
    const QString scheme = originOrAddress.scheme().toLower();
    if (scheme == QLatin1String("res")) {
        return originOrAddress.host().compare(QLatin1String("tw30plus.dll"), Qt::CaseInsensitive) ==
               0;
    }
    if (scheme != QLatin1String("https")) return false;
    const QUrl site(mainSiteUrl);
    if (site.host().isEmpty() || !originOrAddress.userInfo().isEmpty()) return false;
    // An explicit port in the table is the site's https port too; otherwise the standard one.
    const int sitePort = site.port(443);
    return originOrAddress.host().compare(site.host(), Qt::CaseInsensitive) == 0 &&
           originOrAddress.port(443) == sitePort;
}

QList<QUrl> trustedCommandOrigins(const QString& mainSiteUrl) {
    QList<QUrl> origins{QUrl(QStringLiteral("res://tw30plus.dll/"))};
    const QUrl site(mainSiteUrl);
    if (!site.host().isEmpty()) {
        QUrl https;
        https.setScheme(QStringLiteral("https"));
        https.setHost(site.host());
        https.setPort(site.port(443));
        https.setPath(QStringLiteral("/"));
        origins << https;
    }
    return origins;
}

}  // namespace tw::browser
