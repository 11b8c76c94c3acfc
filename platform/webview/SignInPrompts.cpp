/*
 * Answers a page's requests for a site or proxy sign-in by asking the user. Both signals lead to
 * ask, which fills the engine's authenticator in place; the engine reads it when the handler
 * returns, so the question has to be settled before then.
 */
#include "platform/webview/SignInPrompts.h"

#include <QAuthenticator>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
void ask(QWebEnginePage* page, const QString& host, QAuthenticator* authenticator) {
    QString user = authenticator->user();
    QString password;
    auto* view = qobject_cast<QWidget*>(page->parent());
    // Without a host to name, the request is cancelled unasked. A page whose parent is not a
    // widget gets a dialog without a parent window.
    if (host.isEmpty() || !Dialogs::instance().signIn(host, authenticator->realm(), user, password,
                                                      view ? view->window() : nullptr)) {
        // An empty authenticator cancels the request.
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(user);
    authenticator->setPassword(password);
}
}  // namespace

void SignInPrompts::watch(QWebEnginePage* page) {
    QObject::connect(page, &QWebEnginePage::authenticationRequired, page,
                     [page](const QUrl& url, QAuthenticator* authenticator) {
                         ask(page, url.host(), authenticator);
                     });
    QObject::connect(page, &QWebEnginePage::proxyAuthenticationRequired, page,
                     [page](const QUrl&, QAuthenticator* authenticator, const QString& proxyHost) {
                         // The address in this signal is that of the requested page, so the
                         // proxy's own name is shown instead.
                         ask(page, proxyHost, authenticator);
                     });
}

}  // namespace tw::platform
