#include "update/uHttp.h"

#include <QDir>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include "library/connectivity/DefaultRoute.h"
#include "library/connectivity/InternetSettings.h"
#include "library/object/RegistryAccess.h"

namespace tw::update {

namespace {

// Status values of StatusChange.
constexpr int kSendingRequest = 1;
constexpr int kLocatingFile = 2;
constexpr int kDataBegins = 3;
constexpr int kDataEnded = 4;

const QString kOutOfStorage =
    QStringLiteral("Not enough storage is available to process this command.");
const QString kCorrupt = QStringLiteral("The downloaded file was corrupt");

// What the network may hold for us before it waits until we have written it away.
constexpr qint64 kReadBufferBytes = qint64(1024) * 1024;

// The size the server announced, or -1.
qint64 announcedSize(QNetworkReply* reply) {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

}  // namespace

uHttp::uHttp(QObject* parent) : QObject(parent) {
    // Never from a cache: the manifest must be the server's current one.
    manager_.setCache(nullptr);
    // Redirects may move between servers, never from https down to http.
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// A download still running is aborted and its partial file removed; no outcome is signalled.
uHttp::~uHttp() { release(true); }

bool uHttp::Download(const QString& sUrl, const QString& sKey, qint64 maxBytes) {
    release(true);
    const QUrl url(sUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    auto* file = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/twupdate_XXXXXX"), this);
    if (!file->open()) {
        delete file;
        return false;
    }
    file_ = file;
    key_ = sKey;
    maxBytes_ = maxBytes;
    discarded_ = 0;
    dataBegun_ = false;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // The file as the server keeps it: its checksums are over those bytes, and its size
    // is then the announced one.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager_.get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    reply_ = reply;

    const QString key = sKey;
    QTimer::singleShot(0, reply, [this, key] {
        emit StatusChange(key, kLocatingFile);
        emit ProgressChange(key, 0, 0);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this, key] {
        emit StatusChange(key, kSendingRequest);
        emit ProgressChange(key, 0, 0);
    });
    // Progress is counted here rather than from the reply's progress signal, which holds
    // back reports that come close together and so may miss the last before a stall.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, key] {
        if (reply != reply_) return;
        // An error page is not the file; the failure is reported when the reply ends, or once
        // the page is longer than any file would be.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
            discarded_ += reply->readAll().size();
            if (discarded_ > maxBytes_) fail(describe(reply));
            return;
        }
        beginData();
        if (!store(reply->readAll())) return;
        const qint64 expected = announcedSize(reply);
        emit ProgressChange(key, static_cast<double>(file_->pos()),
                            expected > 0 ? static_cast<double>(expected) : 0.0);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == reply_) finish();
    });
    return true;
}

void uHttp::finish() {
    QNetworkReply* reply = reply_;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        fail(describe(reply));
        return;
    }
    if (!store(reply->readAll())) return;
    if (!file_->flush()) {
        fail(kOutOfStorage);
        return;
    }
    beginData();
    emit StatusChange(key_, kDataEnded);
    // The file now belongs to whoever takes the completion.
    const QString key = key_;
    const QString path = file_->fileName();
    file_->setAutoRemove(false);
    file_->close();
    release(false);
    emit DownloadComplete(key, QStringLiteral("file"), path);
}

// Sends status 3 once per download, however many blocks arrive; Download resets the flag.
void uHttp::beginData() {
    if (dataBegun_) return;
    dataBegun_ = true;
    emit StatusChange(key_, kDataBegins);
}

bool uHttp::store(const QByteArray& data) {
    const qint64 announced = announcedSize(reply_);
    const qint64 limit = announced >= 0 ? announced : maxBytes_;
    if (announced > maxBytes_ || file_->pos() + data.size() > limit) {
        fail(kCorrupt);
        return false;
    }
    if (file_->write(data) != data.size()) {
        fail(kOutOfStorage);
        return false;
    }
    return true;
}

void uHttp::fail(const QString& description) {
    // A listener may start another download from within the signal and so change key_; the copy
    // keeps this event's key intact.
    const QString key = key_;
    release(true);
    emit HTTPError(key, description);
}

void uHttp::release(bool removeFile) {
    if (reply_) {
        QNetworkReply* reply = reply_;
        // Cleared and disconnected before the abort, since abort emits finished at once and would
        // otherwise lead back into finish. The reply is deleted later because this may run inside
        // one of its own signals.
        reply_ = nullptr;
        reply->disconnect(this);
        if (!reply->isFinished()) reply->abort();
        reply->deleteLater();
    }
    if (file_) {
        if (removeFile) file_->remove();
        delete file_;
        file_ = nullptr;
    }
}

bool uHttp::Disconnect(const QString& sKey) {
    // key_ keeps its value after a download ends, so a matching key alone does not prove that one
    // is running.
    if (sKey != key_ || (!reply_ && !file_)) return false;
    release(true);
    return true;
}

// The result depends on the default route alone; offline mode and proxy only appear in the text.
// Either pointer may be null.
bool uHttp::ConnectionState(QString* sConnectionInfo, QString* sConnectionName) const {
    const bool configured = tw::library::DefaultRoute::exists();
    tw::library::RegistryAccess registry;
    const bool offline = tw::library::InternetSettings::IsGlobalOffline(registry);
    // The host only serves to ask the system which proxy it would choose; nothing is sent to it.
    // The first entry decides.
    QNetworkProxyQuery query(QUrl(QStringLiteral("http://update.invalid/")));
    const auto proxies = QNetworkProxyFactory::systemProxyForQuery(query);
    const bool proxy = !proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy;
    auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    if (sConnectionInfo) {
        *sConnectionInfo =
            QStringLiteral("Connection Configured: ") + yesNo(configured) + QStringLiteral("\r\n") +
            QStringLiteral("Connection Type: ") +
            (configured ? QStringLiteral("LAN") : QStringLiteral("(not connected)")) +
            QStringLiteral("\r\n") + QStringLiteral("Proxy: ") + yesNo(proxy) +
            QStringLiteral("\r\n") + QStringLiteral("RAS Installed: No\r\n") +
            QStringLiteral("Offline Mode: ") +
            (offline ? QStringLiteral("Offline") : QStringLiteral("Online"));
    }
    if (sConnectionName) *sConnectionName = configured ? QStringLiteral("LAN") : QString();
    return configured;
}

QString uHttp::describe(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested first because Qt also sets an error code for such answers, which would hide the
    // server's own reason. A 404 without a phrase gives "The server answered 404 (no reason
    // given): ...". Without any answer the status is 0 and the error code decides.
    if (status >= 400) {
        const QString reason = QString::fromLatin1(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        return QStringLiteral("The server answered %1 %2: the file could not be downloaded")
            .arg(status)
            .arg(reason.trimmed().isEmpty() ? QStringLiteral("(no reason given)")
                                            : reason.trimmed());
    }
    switch (reply->error()) {
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("The server name or address could not be resolved");
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("A connection with the server could not be established");
        case QNetworkReply::TimeoutError:
            return QStringLiteral("The operation timed out");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("The connection with the server was reset");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("The certificate of the server is not valid");
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError:
            return QStringLiteral("The redirection requested by the server was refused");
        default:
            return reply->errorString();
    }
}

}  // namespace tw::update
