#pragma once
// A site or a proxy that asks for a user name and password: the user is asked through the
// dialogs service, told which site or proxy asks, what it says in its own words (the realm,
// quoted and tamed, as the server chooses it) and, over plain http, that the password goes
// unprotected. Only the site of the window's own document may ask: a frame or a picture of
// another site is refused without a question, so it cannot ask over a page the user trusts.
// Nothing of the answer is kept or written anywhere; the engine holds it for the rest of the
// run as it does for any sign-in.
#include <QString>

class QUrl;
class QWebEnginePage;

namespace tw::platform {

class SignInPrompts {
public:
    // Answers the sign-in requests of `page` for the rest of its life.
    static void watch(QWebEnginePage* page);

    // The question when the site of `address` asks for the realm `realm`.
    static QString siteQuestion(const QUrl& address, const QString& realm);
    // The question when the proxy `proxyHost` asks for the realm `realm`.
    static QString proxyQuestion(const QString& proxyHost, const QString& realm);
    // "scheme://host", with ":port" unless it is the scheme's own; empty without a host.
    static QString originText(const QUrl& address);
    // A server's realm as it may stand between quotes: no control, format or bidirectional
    // characters, no double quotes, white space collapsed, at most a line long.
    static QString realmText(const QString& realm);
};

}  // namespace tw::platform
