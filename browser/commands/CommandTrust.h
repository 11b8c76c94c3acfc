#pragma once
// Which documents may drive the browser: the library's own pages, and the product site
// over https on exactly its host and port. The site's address in the URL table may be
// http; only its https form is trusted, since a plain connection can be rewritten.
#include <QString>
#include <QUrl>

namespace tw::browser {

// `originOrAddress`: a navigation's initiator origin or a committed document's address.
// `mainSiteUrl`: the product site's address as the URL table gives it.
bool isTrustedCommandSource(const QUrl& originOrAddress, const QString& mainSiteUrl);
// The same sources as addresses of their origins ("res://tw30plus.dll/", the site's https
// address), for documents that check themselves.
QList<QUrl> trustedCommandOrigins(const QString& mainSiteUrl);

}  // namespace tw::browser
