#include "platform/webview/cBrowserPage.h"

#include <QPointer>
#include <utility>

#include "platform/webview/CertificateExceptions.h"
#include "platform/webview/PageDialogs.h"
#include "platform/webview/WebSchemes.h"
#include "platform/webview/cBrowser.h"

namespace tw::platform {

namespace {
// Schemes a page may navigate to inside the browser. Any other scheme would be handed to
// another program of the desktop.
bool isBrowserScheme(const QString& scheme) {
    // No "ftp": the engine no longer loads it and would hand it to the desktop.
    static const QStringList kSchemes = {"http",  "https", "file",        "data",      "blob",
                                         "about", "res",   "view-source", "javascript"};
    return kSchemes.contains(scheme.toLower()) || WebSchemes::isCommandScheme(scheme);
}
}  // namespace

cBrowserPage::cBrowserPage(QWebEngineProfile* profile, cBrowser* owner)
    : QWebEnginePage(profile, owner), owner_(owner) {}

bool cBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString scheme = url.scheme().toLower();
    const bool fromProgram =
        isMainFrame && type != NavigationTypeRedirect && owner_->takeProgramNavigation(url);

    if (WebSchemes::isCommandScheme(scheme)) {
        // A command goes on as a request, which knows who started it; the request filter
        // decides. A frame, a redirect or a page of the history never carries one.
        if (!isMainFrame || type == NavigationTypeRedirect || type == NavigationTypeBackForward ||
            type == NavigationTypeReload) {
            return false;
        }
        // A navigation the engine dropped before its request leaves its entry; keep few.
        if (owner_->pendingCommands_.size() >= 16) owner_->pendingCommands_.removeFirst();
        owner_->pendingCommands_.append({url, fromProgram});
        return true;
    }

    if (!isBrowserScheme(scheme)) {
        // The desktop would open it with another program: the user decides, and a frame or a
        // redirect never gets to ask.
        if (fromProgram) return true;
        if (!isMainFrame || type == NavigationTypeRedirect) return false;
        bool allow = false;
        emit owner_->ExternalAddressRequested(address, allow);
        return allow;
    }

    if (!isMainFrame) return true;
    if (CertificateExceptions::needsOwnCheck(url)) {
        // The engine would take this port on the exception the user made for another.
        QPointer<cBrowser> view(owner_);
        CertificateExceptions::check(url, [view, url, address](bool sound, int problem) {
            if (!view) return;
            if (sound) {
                view->Navigate(address);
                return;
            }
            emit view->NavigateError(address, QStringLiteral("certificate"), -problem);
            view->showErrorPage(QStringLiteral("certerr.htm?problem=") + QString::number(problem),
                                address);
        });
        return false;
    }
    owner_->navigation_ = cBrowser::Navigation{
        type, fromProgram, std::exchange(owner_->errorPageLoad_, QUrl()) == url,
        type == NavigationTypeLinkClicked && owner_->takeUserInput()};
    bool cancel = false;
    emit owner_->BeforeNavigate2(address, cancel);
    if (cancel) return false;
    // Working offline: nothing comes from the network; the offline page says why.
    if (owner_->Offline() && (scheme == "http" || scheme == "https")) {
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
    // The engine names the new window's address only after this; see commandRequested.
    newView->openedByPage_ = true;
    return newView->page();
}

void cBrowserPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    PageDialogs::alert(securityOrigin, msg, owner_->window());
}

bool cBrowserPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    return PageDialogs::confirm(securityOrigin, msg, owner_->window());
}

bool cBrowserPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                    const QString& defaultValue, QString* result) {
    return PageDialogs::prompt(securityOrigin, msg, defaultValue, result, owner_->window());
}

QStringList cBrowserPage::chooseFiles(FileSelectionMode, const QStringList& oldFiles,
                                      const QStringList&) {
    return PageDialogs::chooseFiles(oldFiles, owner_->window());
}

}  // namespace tw::platform
