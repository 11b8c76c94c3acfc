/*
 * Decides which certificate errors a page may pass, using three program-wide tables keyed by host
 * and port: refused fingerprints, allowed fingerprints and ports found sound. A refused load
 * records its fingerprint, continueTo copies that to the allowed table once the user agrees, and
 * the handler set by watch accepts the next error only if the fingerprint is the same. For another
 * port of an excepted host, needsOwnCheck asks for a look first, and check fills the refused or
 * the sound table from a connection of its own.
 */
#include "platform/webview/CertificateExceptions.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <memory>
#include <utility>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
// The chain starts with the site's own certificate, so its digest names the site rather than an
// issuer. Without a chain the result is empty, which callers must not take for a match.
QByteArray fingerprintOf(const QWebEngineCertificateError& error) {
    const QList<QSslCertificate> chain = error.certificateChain();
    return chain.isEmpty() ? QByteArray() : chain.front().digest(QCryptographicHash::Sha256);
}
}  // namespace

// One fingerprint per site: a later refusal replaces the earlier one, so continueTo works with the
// latest.
QHash<QString, QByteArray>& CertificateExceptions::refused() {
    static QHash<QString, QByteArray> sites;
    return sites;
}

QHash<QString, QByteArray>& CertificateExceptions::allowed() {
    static QHash<QString, QByteArray> sites;
    return sites;
}

// Filled only by check, after a handshake that raised no error.
QSet<QString>& CertificateExceptions::sound() {
    static QSet<QString> sites;
    return sites;
}

QString CertificateExceptions::siteKey(const QUrl& url) {
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(443));
}

void CertificateExceptions::watch(QWebEnginePage* page) {
    QObject::connect(page, &QWebEnginePage::certificateError, page,
                     [](QWebEngineCertificateError error) {
                         const QString key = siteKey(error.url());
                         const QByteArray fingerprint = fingerprintOf(error);
                         // The empty test matters: value() gives an empty array for a site without
                         // an exception, which would equal an empty fingerprint and let the error
                         // pass.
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

bool CertificateExceptions::needsOwnCheck(const QUrl& url) {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) return false;
    const QString key = siteKey(url);
    if (allowed().contains(key) || sound().contains(key)) return false;
    // The own port has already returned above, so a match here is another port. The colon closes
    // the host name, so "host:" does not match "host.net:443".
    const QString hostPrefix = url.host().toLower() + QLatin1Char(':');
    for (auto it = allowed().cbegin(); it != allowed().cend(); ++it) {
        if (it.key().startsWith(hostPrefix)) return true;
    }
    return false;
}

namespace {
// The engine's numbers for what our own connection found wrong.
int problemOf(const QList<QSslError>& errors) {
    // The first error with a number of its own wins, and others are skipped: a self-signed error
    // followed by an expired one gives 201. If none has one, the result is 202.
    for (const QSslError& error : errors) {
        switch (error.error()) {
            case QSslError::HostNameMismatch:
                return 200;
            case QSslError::CertificateExpired:
            case QSslError::CertificateNotYetValid:
                return 201;
            case QSslError::CertificateRevoked:
                return 206;
            default:
                break;
        }
    }
    return 202;
}
}  // namespace

// Returns at once and reports later through `done`, called one time. A port that cannot be
// reached, or stays silent for 15 seconds, gives true but is not entered as sound, so it is
// checked again next time.
void CertificateExceptions::check(const QUrl& url, std::function<void(bool, int)> done) {
    const QString key = siteKey(url);
    auto* socket = new QSslSocket();
    // Shared because `finish` is copied into each connection below; a plain bool would be separate
    // in every copy.
    auto finished = std::make_shared<bool>(false);
    // `known`: what was found holds for later loads; an unreachable port tells nothing.
    auto finish = [socket, finished, key, done](bool ok, int problem, bool known) {
        // Several signals can follow one another, such as a socket error after the certificate
        // errors; the first outcome stands.
        if (std::exchange(*finished, true)) return;
        if (ok && known) {
            sound().insert(key);
        } else if (!ok) {
            const QSslCertificate peer = socket->peerCertificate();
            // The same digest as fingerprintOf uses, so continueTo can allow it and watch can
            // compare it with the engine's certificate.
            if (!peer.isNull()) refused().insert(key, peer.digest(QCryptographicHash::Sha256));
        }
        socket->abort();
        // This runs inside one of the socket's own signals, so the socket, which has no parent, is
        // deleted only once control is back in the event loop.
        socket->deleteLater();
        done(ok, problem);
    };
    QObject::connect(socket, &QSslSocket::encrypted, socket, [finish] { finish(true, 0, true); });
    QObject::connect(
        socket, &QSslSocket::sslErrors, socket,
        [finish](const QList<QSslError>& errors) { finish(false, problemOf(errors), true); });
    // No connection at all: the engine's own load then fails as it would.
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [finish](QAbstractSocket::SocketError) { finish(true, 0, false); });
    // With the socket as context, the timer does nothing once the socket is gone.
    QTimer::singleShot(15000, socket, [finish] { finish(true, 0, false); });
    socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
}

bool CertificateExceptions::continueTo(const QString& address, QWidget* parent) {
    const QUrl url = QUrl::fromEncoded(address.toUtf8());
    if (url.scheme().toLower() != QLatin1String("https")) return false;
    const QString key = siteKey(url);
    // Only a site refused earlier has an entry, so an address alone cannot create an exception.
    const QByteArray fingerprint = refused().value(key);
    if (fingerprint.isEmpty()) return false;
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("The identity of ") + url.host() +
            QStringLiteral(" cannot be verified. Anyone between you and the site may read or "
                           "change what you send and receive.\n\n"
                           "Continue to this site anyway until Tidewake is closed?"),
        vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Tidewake III"), parent);
    if (answer != vbYes) return false;
    // Stores the fingerprint read before the question, even if another refusal was recorded while
    // the box was open.
    allowed().insert(key, fingerprint);
    return true;
}

}  // namespace tw::platform
