#pragma once
// A small HTTP server on 127.0.0.1 with a free port, for tests that load real pages.
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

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
    };

    LocalHttpServer();
    // "http://127.0.0.1:<port>" without a trailing slash.
    QString base() const;
    QString url(const QString& path) const { return base() + path; }
    void route(const QString& path, Response response) { routes_.insert(path, std::move(response)); }
    void page(const QString& path, const QString& title, const QString& body = QString());
    // Answers `path` with a 302 to `location`.
    void redirect(const QString& path, const QByteArray& location) { redirects_.insert(path, location); }
    // Paths requested so far, in order.
    const QStringList& requests() const { return requests_; }

private:
    void serve(QTcpSocket* socket);
    QTcpServer server_;
    QHash<QString, Response> routes_;
    QHash<QString, QByteArray> redirects_;
    QStringList requests_;
};

}  // namespace tw::test
