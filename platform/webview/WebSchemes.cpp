#include "platform/webview/WebSchemes.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "platform/webview/CommandSchemes.h"

namespace tw::platform {

const QByteArray WebSchemes::resScheme = QByteArrayLiteral("res");
const QByteArray WebSchemes::ticScheme = QByteArrayLiteral("tic");

namespace {
// Every command form has its own scheme. Registered, they travel as requests that carry
// their initiator; unregistered, the engine would hand them to the desktop instead.
QByteArray schemeName(std::string_view scheme) {
    return QByteArray(scheme.data(), qsizetype(scheme.size()));
}
}  // namespace

bool WebSchemes::isCommandScheme(const QString& scheme) {
    for (const std::string_view name : kCommandSchemes) {
        if (scheme.compare(QLatin1String(schemeName(name)), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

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
    // A command address has no content: whether it runs was decided when its request left
    // the page (CommandRequestFilter). Aborting commits nothing, so no error page and no
    // history entry appear.
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
    }
};

}  // namespace

void WebSchemes::registerSchemes() {
    QWebEngineUrlScheme res(resScheme);
    res.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: pages from the network cannot load it.
    res.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(res);

    for (const std::string_view name : kCommandSchemes) {
        QWebEngineUrlScheme command(schemeName(name));
        command.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(command);
    }
}

void WebSchemes::installHandlers(QWebEngineProfile* profile) {
    if (!profile->urlSchemeHandler(resScheme)) {
        profile->installUrlSchemeHandler(resScheme, new ResSchemeHandler(profile));
    }
    for (const std::string_view scheme : kCommandSchemes) {
        const QByteArray name = schemeName(scheme);
        if (!profile->urlSchemeHandler(name)) {
            profile->installUrlSchemeHandler(name, new TicSchemeHandler(profile));
        }
    }
}

}  // namespace tw::platform
