#include "platform/webview/cBrowserPage.h"

#include "platform/webview/cBrowser.h"

namespace tw::platform {

cBrowserPage::cBrowserPage(QWebEngineProfile* profile, cBrowser* owner)
    : QWebEnginePage(profile, owner), owner_(owner) {}

bool cBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const QString address = url.toString(QUrl::FullyEncoded);
    owner_->navFromProgram_ = owner_->programNavigationPending_ || type == NavigationTypeTyped;
    owner_->programNavigationPending_ = false;
    owner_->navSource_ = this->url().toString(QUrl::FullyEncoded);
    if (!isMainFrame) {
        // A frame may not run commands of its own; it loads anything else.
        return url.scheme().compare(QLatin1String("tic"), Qt::CaseInsensitive) != 0;
    }
    bool cancel = false;
    emit owner_->BeforeNavigate2(address, cancel);
    if (cancel) return false;
    owner_->updateBridge(url);
    // Working offline: nothing comes from the network; the offline page says why.
    const QString scheme = url.scheme().toLower();
    if (owner_->Offline() && (scheme == "http" || scheme == "https" || scheme == "ftp")) {
        emit owner_->NavigateError(address, QStringLiteral("offline"), -2146697208);
        owner_->showErrorPage(QStringLiteral("offcancl.htm"), address);
        return false;
    }
    return true;
}

QWebEnginePage* cBrowserPage::createWindow(WebWindowType) {
    cBrowser* newView = nullptr;
    bool cancel = false;
    emit owner_->NewWindow2(newView, cancel);
    if (cancel || !newView) return nullptr;
    return newView->page();
}

}  // namespace tw::platform
