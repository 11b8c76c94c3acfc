/*
 * Answers the engine's requests for a user name and password, from a site or from a proxy. The
 * signal handlers set up per page turn each request into a question, and a shared helper shows it
 * and writes the answer into the engine's authenticator. An empty question stands for a refusal
 * all along this path: the builders return one when they cannot name who asks, and the site
 * handler passes one for a foreign site. Text chosen by the server is cleaned before it enters a
 * question.
 */
#include "platform/webview/SignInPrompts.h"

#include <QAuthenticator>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
// Enough for any honest realm; more only pushes the rest of the question away.
constexpr std::size_t kMaxRealm = 80;

// The questions put the realm between double quotes, so a quote inside it could seem to end the
// server's words and let the rest pass for the program's own. Look-alikes count too: guillemets,
// U+201C to U+201F and the full-width form.
bool isDoubleQuote(char32_t c) {
    return c == U'"' || c == U'\u00AB' || c == U'\u00BB' || (c >= U'\u201C' && c <= U'\u201F') ||
           c == U'\uFF02';
}

// Must fill or empty the authenticator before it returns, as the engine reads it when the signal
// handler ends. The dialog starts with the user name already in the authenticator, and has no
// parent window when the page's parent is not a widget.
void ask(QWebEnginePage* page, const QString& question, QAuthenticator* authenticator) {
    QString user = authenticator->user();
    QString password;
    auto* view = qobject_cast<QWidget*>(page->parent());
    if (question.isEmpty() ||
        !Dialogs::instance().signIn(question, user, password, view ? view->window() : nullptr)) {
        // An empty authenticator cancels the request.
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(user);
    authenticator->setPassword(password);
}
}  // namespace

QString SignInPrompts::originText(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    const QString host = address.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty()) return QString();
    // For other schemes -1 is also what port() returns when none is written, so the two match and
    // no port is added.
    const int own = scheme == QLatin1String("https")  ? 443
                    : scheme == QLatin1String("http") ? 80
                                                      : -1;
    const int port = address.port(own);
    // QUrl gives an IPv6 host without its brackets; they are put back so its colons cannot be
    // confused with the one before the port.
    QString text =
        scheme + QStringLiteral("://") +
        (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host);
    if (port != own) text += QLatin1Char(':') + QString::number(port);
    return text;
}

// Works on whole code points, so characters outside the basic plane are judged by their real
// category and the cut cannot split a surrogate pair.
QString SignInPrompts::realmText(const QString& realm) {
    std::u32string kept;
    for (const char32_t c : realm.toStdU32String()) {
        switch (QChar::category(c)) {
            case QChar::Other_Control:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                kept.push_back(U' ');
                break;
            case QChar::Other_Format:  // the bidirectional marks, overrides and isolates
            case QChar::Other_Surrogate:
            case QChar::Other_PrivateUse:
            case QChar::Other_NotAssigned:
                break;
            default:
                kept.push_back(isDoubleQuote(c) ? U'\'' : c);
                break;
        }
    }
    // Line breaks became spaces above, so a realm cannot start lines of its own in the question;
    // here runs of spaces shrink to one before the length is measured.
    const QString text = QString::fromStdU32String(kept).simplified();
    const std::u32string points = text.toStdU32String();
    if (points.size() <= kMaxRealm) return text;
    // 81 code points become the first 80, less a space left at the cut, plus the ellipsis.
    return QString::fromStdU32String(points.substr(0, kMaxRealm)).trimmed() + QChar(0x2026);
}

QString SignInPrompts::siteQuestion(const QUrl& address, const QString& realm) {
    const QString site = originText(address);
    if (site.isEmpty()) return QString();
    const QString said = realmText(realm);
    QString question = site + QStringLiteral(" asks you to sign in.");
    if (!said.isEmpty()) question += QStringLiteral("\nThe site says: \"") + said + '"';
    // Every scheme but https gets the warning, not only http.
    if (address.scheme().toLower() != QLatin1String("https"))
        question += QStringLiteral("\n\nYour password will be sent unencrypted.");
    return question;
}

QString SignInPrompts::proxyQuestion(const QString& proxyHost, const QString& realm) {
    if (proxyHost.isEmpty()) return QString();
    const QString said = realmText(realm);
    QString question =
        QStringLiteral("The proxy ") + proxyHost + QStringLiteral(" asks you to sign in.");
    if (!said.isEmpty()) question += QStringLiteral("\nThe proxy says: \"") + said + '"';
    return question;
}

// The three site handlers share one string through the shared pointer, which lives as long as
// their connections; the page is the context of each, so they end with it.
void SignInPrompts::watch(QWebEnginePage* page) {
    // The engine asks before the window's address changes, so the site the window is going to
    // is known from its own navigation (redirects included) until that navigation ends.
    auto goingTo = std::make_shared<QString>();
    QObject::connect(page, &QWebEnginePage::navigationRequested, page,
                     [goingTo](QWebEngineNavigationRequest& request) {
                         // Frames are left out, or a frame's own navigation would make its site
                         // count as the window's.
                         if (request.isMainFrame()) *goingTo = originText(request.url());
                     });
    QObject::connect(page, &QWebEnginePage::loadingChanged, page,
                     [goingTo](const QWebEngineLoadingInfo& info) {
                         if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                             goingTo->clear();
                     });
    QObject::connect(page, &QWebEnginePage::authenticationRequired, page,
                     [page, goingTo](const QUrl& url, QAuthenticator* authenticator) {
                         const QString asking = originText(url);
                         // Addresses without a host all give an empty text, so without the first
                         // test such a request would match a blank page or a cleared goingTo.
                         const bool ownSite =
                             !asking.isEmpty() &&
                             (asking == originText(page->url()) || asking == *goingTo);
                         ask(page, ownSite ? siteQuestion(url, authenticator->realm()) : QString(),
                             authenticator);
                     });
    // A proxy belongs to no document, so there is no test of the site here; the question names the
    // proxy instead.
    QObject::connect(page, &QWebEnginePage::proxyAuthenticationRequired, page,
                     [page](const QUrl&, QAuthenticator* authenticator, const QString& proxyHost) {
                         ask(page, proxyQuestion(proxyHost, authenticator->realm()), authenticator);
                     });
}

}  // namespace tw::platform
