#pragma once
// Sites whose certificate the engine refused: each view shows the library's page for it,
// and the user may let this run through to one after a second question. The exception
// holds for the very certificate the user saw, on that host and port, until the program ends.
// The engine remembers an exception per host, so another port of that host is checked here
// first: its certificate is looked at on a connection of our own.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

class QWebEnginePage;
class QWidget;

namespace tw::platform {

class CertificateExceptions {
public:
    // Answers the certificate errors of `page` for the rest of its life.
    static void watch(QWebEnginePage* page);
    // The user chose "continue" on the error page for `address`: asks once more, and on yes
    // lets this run load it. False when nothing was refused for it or the user said no.
    static bool continueTo(const QString& address, QWidget* parent);

    // "host:port" of an https address.
    static QString siteKey(const QUrl& url);

    // True for an https address on a host with an exception for another port, while its own
    // port has neither an exception nor a certificate found sound: the engine would let it
    // through without asking.
    static bool needsOwnCheck(const QUrl& url);
    // Looks at the certificate of `url`'s host and port; `done` gets whether it is sound, or
    // else the engine's number for its problem (positive, as the error page names it), which
    // is then refused as the engine would have refused it.
    static void check(const QUrl& url, std::function<void(bool sound, int problem)> done);

private:
    static QHash<QString, QByteArray>& refused();
    static QHash<QString, QByteArray>& allowed();
    static QSet<QString>& sound();
};

}  // namespace tw::platform
