#include "platform/webview/WebSchemes.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace tw::platform {

const QByteArray WebSchemes::resScheme = QByteArrayLiteral("res");
const QByteArray WebSchemes::ticScheme = QByteArrayLiteral("tic");

namespace {

// res://tw30plus.dll/<name> comes from the resources compiled into the library, which
// register themselves in the process when the library is loaded.
class ResSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QUrl url = job->requestUrl();
        const QString path = url.path();
        if (url.host().isEmpty() || path.contains(QStringLiteral(".."))) {
            job->fail(QWebEngineUrlRequestJob::UrlInvalid);
            return;
        }
        QFile file(QStringLiteral(":/") + url.host().toLower() + path);
        if (!file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QByteArray data = file.readAll();
        static const QMimeDatabase mimes;
        QByteArray type;
        const QString lower = path.toLower();
        if (lower.endsWith(".htm") || lower.endsWith(".html")) {
            type = "text/html";
        } else {
            type = mimes.mimeTypeForFileNameAndData(path, data).name().toLatin1();
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        job->reply(type, buffer);
    }
};

class TicSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // A tic: address is a command, carried out before navigation; it has no content.
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

}  // namespace

void WebSchemes::registerSchemes() {
    QWebEngineUrlScheme res(resScheme);
    res.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: pages from the network cannot load it.
    res.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(res);

    QWebEngineUrlScheme tic(ticScheme);
    tic.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(tic);
}

void WebSchemes::installHandlers(QWebEngineProfile* profile) {
    if (!profile->urlSchemeHandler(resScheme)) {
        profile->installUrlSchemeHandler(resScheme, new ResSchemeHandler(profile));
    }
    if (!profile->urlSchemeHandler(ticScheme)) {
        profile->installUrlSchemeHandler(ticScheme, new TicSchemeHandler(profile));
    }
}

}  // namespace tw::platform
