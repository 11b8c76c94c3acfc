/*
 * Wraps one engine download and turns its state changes into the program's own signals. The engine
 * may delete its request while this object lives on, so the request is held by a guarded pointer
 * and the getters fall back to neutral values. When a broken transfer resumes, a new request is
 * attached to the same object and sent to the path accepted earlier, so listeners keep their
 * connections.
 */
#include "platform/webview/WebDownload.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QWebEngineDownloadRequest>

#include "platform/webview/WebDownloads.h"

namespace tw::platform {

// The singleton is the parent and so the owner; the object does not go away with its request.
WebDownload::WebDownload(QWebEngineDownloadRequest* request) : QObject(&WebDownloads::instance()) {
    attach(request);
}

void WebDownload::attach(QWebEngineDownloadRequest* request) {
    // A replaced request that still exists must fall silent, or its late signals would mix with
    // those of the new one.
    if (request_) disconnect(request_, nullptr, this, nullptr);
    request_ = request;
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this] { emit progress(receivedBytes(), totalBytes()); });
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            [this] { emit progress(receivedBytes(), totalBytes()); });
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, &WebDownload::stateChanged);
}

void WebDownload::resumeWith(QWebEngineDownloadRequest* request) {
    attach(request);
    // No path means the download was never accepted, so there is no file to go on with. This
    // cancels the request directly and leaves cancelAsked_ alone, as the user asked for nothing.
    if (path_.isEmpty())
        request->cancel();
    else
        accept(path_);
}

QUrl WebDownload::url() const { return request_ ? request_->url() : QUrl(); }

QString WebDownload::suggestedFileName() const {
    return request_ ? request_->suggestedFileName() : QString();
}

QString WebDownload::mimeType() const { return request_ ? request_->mimeType() : QString(); }

qint64 WebDownload::receivedBytes() const { return request_ ? request_->receivedBytes() : 0; }

// A request that is gone reads as size unknown, the same -1 as when the server gave none.
qint64 WebDownload::totalBytes() const { return request_ ? request_->totalBytes() : -1; }

void WebDownload::accept(const QString& path) {
    if (!request_) return;
    path_ = path;
    const QFileInfo info(path);
    // The engine takes folder and name apart, and only before accept(): "/home/u/a.zip" becomes
    // "/home/u" and "a.zip".
    request_->setDownloadDirectory(info.absolutePath());
    request_->setDownloadFileName(info.fileName());
    request_->accept();
}

bool WebDownload::isSavePage() const { return request_ && request_->isSavePageDownload(); }

void WebDownload::acceptPage(const QString& path, bool singleFile) {
    if (!request_) return;
    // The format too must be set before the request is accepted.
    request_->setSavePageFormat(singleFile ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                           : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    accept(path);
}

void WebDownload::cancel() {
    // Set before the engine is told, so that a state change arriving during the call already finds
    // it.
    cancelAsked_ = true;
    if (request_) request_->cancel();
}

// Runs only from a signal of the attached request, so request_ is set here and in failureText.
// Requested and in-progress states are passed over.
void WebDownload::stateChanged() {
    switch (request_->state()) {
        case QWebEngineDownloadRequest::DownloadCompleted:
            emit completed();
            break;
        case QWebEngineDownloadRequest::DownloadCancelled:
            emit cancelled();
            break;
        case QWebEngineDownloadRequest::DownloadInterrupted:
            emit failed(failureText());
            break;
        default:
            break;
    }
}

QString WebDownload::failureText() const {
    const int reason = int(request_->interruptReason());
    // The engine's own words cover only the reasons it lists; for the others it says "canceled
    // by the user", which the user did not do.
    switch (reason) {
        case 38:
            return QStringLiteral("The server sent less than it announced.");
        case 39:
            return QStringLiteral("The server sent the download on to another site.");
        default:
            break;
    }
    // valueToKey gives null for a number the enum does not name, which is why the reason is kept
    // as a plain int.
    const bool listed =
        QMetaEnum::fromType<QWebEngineDownloadRequest::DownloadInterruptReason>().valueToKey(
            reason) != nullptr;
    // "Canceled by the user" is believed only after cancel() was called here; otherwise it is
    // reported as a broken connection.
    if (!listed || (reason == QWebEngineDownloadRequest::UserCanceled && !cancelAsked_))
        return QStringLiteral("The connection was broken off.");
    return request_->interruptReasonString();
}

}  // namespace tw::platform
