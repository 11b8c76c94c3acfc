#include "tests/support/LocalHttpServer.h"

#include <QTcpSocket>

namespace tw::test {

LocalHttpServer::LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

void LocalHttpServer::page(const QString& path, const QString& title, const QString& body) {
    route(path, {200, "text/html; charset=utf-8",
                 QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                "<body>%2</body></html>")
                     .arg(title, body)
                     .toUtf8()});
}

void LocalHttpServer::serve(QTcpSocket* socket) {
    const QByteArray request = socket->peek(8192);
    if (!request.contains("\r\n\r\n")) return;
    socket->readAll();
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromUtf8(first[1]) : QStringLiteral("/");
    requests_ << path;
    const QString bare = path.section('?', 0, 0);
    if (redirects_.contains(bare)) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirects_.value(bare) +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    Response response = routes_.value(bare, Response{404, "text/html", "<html><body>not here</body></html>"});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) +
                       " X\r\nContent-Type: " + response.contentType +
                       "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    if (response.stallAfter >= 0) {
        socket->write(reply + response.body.left(response.stallAfter));
        return;
    }
    socket->write(reply + response.body);
    socket->disconnectFromHost();
}

}  // namespace tw::test
