#pragma once
// The update program's download control: one download at a time into a temporary file,
// the cache bypassed, with its progress and outcome as four events. The key given to
// Download comes back with every event.
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class QTemporaryFile;

namespace tw::update {

class uHttp : public QObject {
    Q_OBJECT
public:
    // The most a download may bring. The manifest is a few hundred bytes; a setup program
    // some megabytes. A server that sends more, or more than it announced, sends no file
    // worth keeping, and a body that never ends must not fill the memory or the disk.
    static constexpr qint64 kManifestMaxBytes = qint64(64) * 1024;
    static constexpr qint64 kFileMaxBytes = qint64(512) * 1024 * 1024;

    explicit uHttp(QObject* parent = nullptr);
    ~uHttp() override;

    // Starts the download; false when it could not be started (bad address, no temporary
    // file). A running download is cancelled first. A body longer than `maxBytes`, or than
    // the size the server announced, ends the download as corrupt and nothing is kept.
    bool Download(const QString& sUrl, const QString& sKey, qint64 maxBytes = kFileMaxBytes);
    // Cancels the running download with that key and deletes what it stored so far.
    bool Disconnect(const QString& sKey);
    // Whether an Internet connection is configured; `info` gets five lines, `name` the
    // connection's name.
    bool ConnectionState(QString* sConnectionInfo = nullptr,
                         QString* sConnectionName = nullptr) const;

    // The description of a failed reply, in the words of the system's download errors.
    static QString describe(QNetworkReply* reply);

signals:
    void HTTPError(const QString& key, const QString& description);
    void StatusChange(const QString& key, int status);
    void DownloadComplete(const QString& key, const QString& type, const QString& value);
    void ProgressChange(const QString& key, double bytesRead, double bytesExpected);

private:
    void beginData();
    bool store(const QByteArray& data);
    void fail(const QString& description);
    void finish();
    void release(bool removeFile);

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QTemporaryFile* file_ = nullptr;
    QString key_;
    qint64 maxBytes_ = kFileMaxBytes;
    qint64 discarded_ = 0;
    bool dataBegun_ = false;
};

}  // namespace tw::update
