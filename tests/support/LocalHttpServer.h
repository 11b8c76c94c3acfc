#pragma once
// A small HTTP server on 127.0.0.1 with a free port, for tests that load real pages.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <memory>

namespace tw::test {

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        // When not negative, only this many bytes of the body are sent and the connection
        // is then held open: a download that hangs part way.
        qsizetype stallAfter = -1;
        // When not negative, only this many bytes of the body are sent and the connection is
        // then closed: a download cut short.
        qsizetype closeAfter = -1;
        // When positive, the body goes out in pieces of this size, one every `pieceDelayMs`:
        // a large download that arrives over time.
        qsizetype pieceSize = 0;
        int pieceDelayMs = 20;
        // Further header lines, each ending in "\r\n".
        QByteArray headers = {};
        // When set ("user:password"), a request without these basic credentials is answered
        // 401 for the realm "Tidewake test".
        QByteArray basicAuth = {};
    };

    // With `https`, the server speaks TLS with a self-signed certificate for 127.0.0.1, made
    // for this server alone (openssl).
    explicit LocalHttpServer(bool https = false);
    // An https server on another port with the very certificate of `other`.
    static std::unique_ptr<LocalHttpServer> withCertificateOf(const LocalHttpServer& other);
    // "http://127.0.0.1:<port>" (or https) without a trailing slash.
    QString base() const;
    QString url(const QString& path) const { return base() + path; }
    void route(const QString& path, Response response) {
        routes_.insert(path, std::move(response));
    }
    void page(const QString& path, const QString& title, const QString& body = QString());
    // Answers `path` with a 302 to `location`.
    void redirect(const QString& path, const QByteArray& location) {
        redirects_.insert(path, location);
    }
    // Paths requested so far, in order.
    const QStringList& requests() const { return requests_; }
    // The body of each request, in the same order (empty for a request without one).
    const QList<QByteArray>& bodies() const { return bodies_; }

private:
    LocalHttpServer(QByteArray key, QByteArray certificate);
    void start();
    void serve(QTcpSocket* socket);
    void sendPieces(QTcpSocket* socket, QByteArray rest, qsizetype pieceSize, int delayMs);
    std::unique_ptr<QTcpServer> server_;
    bool https_ = false;
    QByteArray key_, certificate_;  // PEM, for https
    QHash<QString, Response> routes_;
    QHash<QString, QByteArray> redirects_;
    QStringList requests_;
    QList<QByteArray> bodies_;
};

}  // namespace tw::test
