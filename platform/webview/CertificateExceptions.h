#pragma once
// Sites whose certificate the engine refused: each view shows the library's page for it,
// and the user may let this run through to one after a second question. The exception
// holds for the very certificate the user saw, on that host and port, until the program ends.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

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

private:
    static QHash<QString, QByteArray>& refused();
    static QHash<QString, QByteArray>& allowed();
};

}  // namespace tw::platform
