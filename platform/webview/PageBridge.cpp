#include "platform/webview/PageBridge.h"

#include <QUrl>

#include "platform/webview/CertificateExceptions.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/cBrowser.h"

namespace tw::platform {

PageBridge::PageBridge(cBrowser* owner) : QObject(owner), owner_(owner) {}

bool PageBridge::callerTrusted(const QString& from) const {
    // The caller must be trusted and still be the document on show: a call may arrive from a
    // document that a navigation has just replaced.
    const QUrl caller(from);
    return owner_->trusted_ && owner_->trusted_(caller) && owner_->trusted_(owner_->shown_) &&
           PageScripts::originKey(caller) == PageScripts::originKey(owner_->shown_);
}

void PageBridge::addbookmark(const QString& from, const QString& address, const QString& title) {
    if (!callerTrusted(from)) return;
    // Only pages of the web become bookmarks; a script or command address never does.
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
    emit owner_->ExternalCommand(QStringLiteral("addbookmark"), address.trimmed(), title);
}

void PageBridge::command(const QString& from, const QString& name, const QString& argument1,
                         const QString& argument2) {
    if (!callerTrusted(from)) return;
    // The certificate error page's "continue": the view asks and loads the site itself.
    if (name == QLatin1String("certcontinue")) {
        if (CertificateExceptions::continueTo(argument1, owner_->window()))
            owner_->Navigate(QUrl::fromEncoded(argument1.toUtf8()).toString(QUrl::FullyEncoded));
        return;
    }
    emit owner_->ExternalCommand(name, argument1, argument2);
}

}  // namespace tw::platform
