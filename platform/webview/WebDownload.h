#pragma once
// One download of the engine, as the program's download list sees it: no engine types
// leave this folder.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWebEngineDownloadRequest;

namespace tw::platform {

class WebDownload : public QObject {
    Q_OBJECT
public:
    explicit WebDownload(QWebEngineDownloadRequest* request);

    QUrl url() const;
    QString suggestedFileName() const;
    QString mimeType() const;
    qint64 receivedBytes() const;
    // -1 when the server did not say.
    qint64 totalBytes() const;

    // Starts writing to `path`; without it the engine drops the download.
    void accept(const QString& path);

    // A request to save the page on show rather than a file from a server.
    bool isSavePage() const;
    // Saves the page to `path`, complete with its parts or as a single file (MHTML).
    void acceptPage(const QString& path, bool singleFile);
    // The engine asks again when it resumes a broken transfer: it goes on to the same file.
    void resumeWith(QWebEngineDownloadRequest* request);
    void cancel();

signals:
    void progress(qint64 received, qint64 total);
    void completed();
    void failed(const QString& reason);
    void cancelled();

private:
    void attach(QWebEngineDownloadRequest* request);
    void stateChanged();
    QString failureText() const;
    QPointer<QWebEngineDownloadRequest> request_;
    QString path_;
    bool cancelAsked_ = false;
};

}  // namespace tw::platform
