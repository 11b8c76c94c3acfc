#include "browser/commands/WebViews.h"

#include <QUrl>

#include "browser/commands/CommandTrust.h"
#include "browser/program/Module1.h"
#include "browser/program/OfflineState.h"
#include "platform/webview/WebProfiles.h"
#include "platform/webview/cBrowser.h"

namespace tw::browser {

tw::platform::cBrowser* newWebView(QWidget* parent) {
    auto* view = new tw::platform::cBrowser(
        tw::platform::WebProfiles::profileFor(module1().profileName()), parent);
    OfflineState::add(*view);
    return view;
}

void trustLikeMainView(tw::platform::cBrowser& view) {
    view.setTrustTest(
        [](const QUrl& url) { return isTrustedCommandSource(url, module1().mainSiteUrl); },
        trustedCommandOrigins(module1().mainSiteUrl));
}

void trustNobody(tw::platform::cBrowser& view) {
    view.setTrustTest([](const QUrl&) { return false; }, {});
}

}  // namespace tw::browser
