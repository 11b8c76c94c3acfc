/*
 * Answers HTTP or HTTPS requests on the loopback address from tables of redirects and prepared
 * responses, all inside the caller's event loop. Each new connection is wired to serve(), which
 * waits for a whole request, records it, then looks for a redirect, a route or else a 404. A
 * response can also be cut short, sent in pieces or left hanging, so that tests can watch a client
 * cope. Replies announce "Connection: close", so a connection carries one request.
 */
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace tw::test {

namespace {
// A key and a self-signed certificate for 127.0.0.1 (PEM); the test fails without them.
std::pair<QByteArray, QByteArray> selfSigned() {
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem"), cert = dir.filePath("cert.pem");
    QProcess openssl;
    // "-nodes" leaves the key without a passphrase, so QSslKey can read it as it is.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                              "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"});
    openssl.waitForFinished(60000);
    QFile keyFile(key), certFile(cert);
    EXPECT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly))
        << "openssl made no certificate";
    // Both files are read into memory here because the temporary folder is deleted on return. If
    // openssl failed, the test is marked as failed but the run goes on with empty data.
    return {keyFile.readAll(), certFile.readAll()};
}

QSslConfiguration serverConfiguration(const QByteArray& key, const QByteArray& certificate) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(QSslKey(key, QSsl::Rsa));
    config.setLocalCertificate(QSslCertificate(certificate));
    // The server asks its clients for no certificate of their own.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}
}  // namespace

LocalHttpServer::LocalHttpServer(bool https) : https_(https) {
    if (https) std::tie(key_, certificate_) = selfSigned();
    start();
}

std::unique_ptr<LocalHttpServer> LocalHttpServer::withCertificateOf(const LocalHttpServer& other) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<LocalHttpServer>(new LocalHttpServer(other.key_, other.certificate_));
}

LocalHttpServer::LocalHttpServer(QByteArray key, QByteArray certificate)
    : https_(true), key_(std::move(key)), certificate_(std::move(certificate)) {
    start();
}

void LocalHttpServer::start() {
    if (https_) {
        auto* tls = new QSslServer;
        tls->setSslConfiguration(serverConfiguration(key_, certificate_));
        server_.reset(tls);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free port; base() reads the chosen one back, so it is of use
    // only after this call.
    server_->listen(QHostAddress::LocalHost, 0);
    // A TLS connection is pending only once its handshake is done.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // Without this, closed sockets would pile up until the server itself is destroyed.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes may have come with the handshake.
            if (socket->bytesAvailable() > 0) serve(socket);
        }
    });
}

QString LocalHttpServer::base() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(https_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(server_->serverPort());
}

void LocalHttpServer::page(const QString& path, const QString& title, const QString& body) {
    // Title and body go in as raw HTML. Passing both to one arg() call fills the places in a
    // single pass, so a "%2" inside the title stays as it is.
    route(path, {200, "text/html; charset=utf-8",
                 QStringLiteral(
                     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                     "<body>%2</body></html>")
                     .arg(title, body)
                     .toUtf8()});
}

void LocalHttpServer::serve(QTcpSocket* socket) {
    // Peeking leaves the bytes in the socket, so an incomplete request is seen from its start
    // again at the next readyRead. Header and body together must fit in these 8192 bytes to get an
    // answer.
    const QByteArray request = socket->peek(8192);
    if (!request.contains("\r\n\r\n")) return;
    // A request with a body (a form's post) is answered once all of it has come.
    const qsizetype headerEnd = request.indexOf("\r\n\r\n") + 4;
    const QByteArray lengthField = "\r\ncontent-length:";
    const qsizetype at = request.left(headerEnd).toLower().indexOf(lengthField);
    // For "\r\nContent-Length: 11\r\n" the 17 bytes of the field name are skipped and " 11" is
    // trimmed to 11. Searching from at + 2 steps over the line break that begins the field. A
    // missing or unreadable length counts as 0.
    const qsizetype length =
        at < 0 ? 0
               : request
                     .mid(at + lengthField.size(),
                          request.indexOf("\r\n", at + 2) - at - lengthField.size())
                     .trimmed()
                     .toLongLong();
    if (request.size() < headerEnd + length) return;
    // Only now is the request taken out of the socket, so it cannot be served twice.
    socket->readAll();
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromUtf8(first[1]) : QStringLiteral("/");
    // Recorded with its query and before any sign-in check, so a request answered 401 is listed
    // too. The lookup uses the bare path: "/a?x=1" finds "/a".
    requests_ << path;
    bodies_ << request.mid(headerEnd, length);
    const QString bare = path.section('?', 0, 0);
    // A redirect wins over a route for the same path.
    if (redirects_.contains(bare)) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirects_.value(bare) +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    Response response =
        routes_.value(bare, Response{404, "text/html", "<html><body>not here</body></html>"});
    if (!response.basicAuth.isEmpty() &&
        !request.contains("\r\nAuthorization: Basic " + response.basicAuth.toBase64() + "\r\n")) {
        const QByteArray denied = "<html><body>sign in first</body></html>";
        socket->write(
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Tidewake "
            "test\"\r\nContent-Type: text/html\r\nContent-Length: " +
            QByteArray::number(denied.size()) + "\r\nConnection: close\r\n\r\n" + denied);
        socket->disconnectFromHost();
        return;
    }
    // The length is that of the full body even when less will be sent, which is how the client can
    // tell that a cut or stalled download is incomplete.
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) +
                       " X\r\nContent-Type: " + response.contentType +
                       "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\n" +
                       response.headers + "Connection: close\r\n\r\n";
    // The special modes exclude each other in this order: closeAfter, then pieceSize, then
    // stallAfter.
    if (response.closeAfter >= 0) {
        socket->write(reply + response.body.left(response.closeAfter));
        socket->disconnectFromHost();
        return;
    }
    if (response.pieceSize > 0) {
        socket->write(reply);
        sendPieces(socket, response.body, response.pieceSize, response.pieceDelayMs);
        return;
    }
    if (response.stallAfter >= 0) {
        socket->write(reply + response.body.left(response.stallAfter));
        return;
    }
    socket->write(reply + response.body);
    // Qt sends what is still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

// Sends one piece and sets a timer for the rest. A 50-byte body in pieces of 20 goes out as 20, 20
// and 10, and one more delay passes before the connection is closed.
void LocalHttpServer::sendPieces(QTcpSocket* socket, QByteArray rest, qsizetype pieceSize,
                                 int delayMs) {
    // The client may leave between two pieces and the socket is then deleted; the guarded pointer
    // turns null and the sending ends.
    QPointer<QTcpSocket> guarded(socket);
    if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) return;
    if (rest.isEmpty()) {
        guarded->disconnectFromHost();
        return;
    }
    guarded->write(rest.left(pieceSize));
    rest.remove(0, pieceSize);
    QTimer::singleShot(delayMs, this, [this, guarded, rest, pieceSize, delayMs] {
        if (guarded) sendPieces(guarded, rest, pieceSize, delayMs);
    });
}

}  // namespace tw::test
