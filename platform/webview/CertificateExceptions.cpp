/*
 * Remembers refused certificates by site and lets the user allow one for the rest of the run. A
 * page's certificate error first looks for a matching exception; failing that, it records the
 * fingerprint and rejects the load. continueTo later finds that record, asks the user and copies
 * the fingerprint to the allowed table. It starts no load itself: the exception takes effect at
 * the next certificate error for that site. Both tables are static, so all watched pages share
 * them.
 */
#include "platform/webview/CertificateExceptions.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
// The chain starts with the site's own certificate, and its SHA-256 digest identifies it. An empty
// chain gives an empty fingerprint, which is never stored or matched.
QByteArray fingerprintOf(const QWebEngineCertificateError& error) {
    const QList<QSslCertificate> chain = error.certificateChain();
    return chain.isEmpty() ? QByteArray() : chain.front().digest(QCryptographicHash::Sha256);
}
}  // namespace

QHash<QString, QByteArray>& CertificateExceptions::refused() {
    static QHash<QString, QByteArray> sites;
    return sites;
}

QHash<QString, QByteArray>& CertificateExceptions::allowed() {
    static QHash<QString, QByteArray> sites;
    return sites;
}

QString CertificateExceptions::siteKey(const QUrl& url) {
    // The default port is written out, so an address with :443 and one without it share a key.
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(443));
}

void CertificateExceptions::watch(QWebEnginePage* page) {
    QObject::connect(page, &QWebEnginePage::certificateError, page,
                     [](QWebEngineCertificateError error) {
                         const QString key = siteKey(error.url());
                         const QByteArray fingerprint = fingerprintOf(error);
                         // A site that presents a different certificate no longer matches its
                         // exception, so the error is handled as a new refusal.
                         if (error.isOverridable() && !fingerprint.isEmpty() &&
                             allowed().value(key) == fingerprint) {
                             error.acceptCertificate();
                             return;
                         }
                         // Refused, the load fails and the view shows the library's page.
                         if (error.isOverridable() && !fingerprint.isEmpty())
                             refused().insert(key, fingerprint);
                         error.rejectCertificate();
                     });
}

bool CertificateExceptions::continueTo(const QString& address, QWidget* parent) {
    const QUrl url = QUrl::fromEncoded(address.toUtf8());
    if (url.scheme().toLower() != QLatin1String("https")) return false;
    const QString key = siteKey(url);
    const QByteArray fingerprint = refused().value(key);
    // Without a recorded refusal there is no certificate to tie an exception to, so the user is
    // not asked.
    if (fingerprint.isEmpty()) return false;
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("The identity of ") + url.host() +
            QStringLiteral(" cannot be verified. Anyone between you and the site may read or "
                           "change what you send and receive.\n\n"
                           "Continue to this site anyway until Tidewake is closed?"),
        vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Tidewake III"), parent);
    if (answer != vbYes) return false;
    // Stores the fingerprint read before the question, even if another refusal replaced the
    // recorded one while the dialog was open.
    allowed().insert(key, fingerprint);
    return true;
}

}  // namespace tw::platform
