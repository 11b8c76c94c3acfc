#pragma once
// One download from the moment the user chose where it goes: its file names, its figures and
// its end. The file is written under a partial name and gets its final name only complete.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/text/DownloadText.h"

namespace tw::browser {

class DownloadItem : public QObject {
    Q_OBJECT
public:
    enum State { Running, Completed, Cancelled, Failed };

    // `replace`: the user already agreed to replace a file of that name.
    DownloadItem(const QUrl& url, const QString& finalPath, bool replace,
                 QObject* parent = nullptr);
    // A saved page: the engine writes the page (and the folder of its parts) under the name
    // the user chose, so there is no partial name and nothing to rename.
    static DownloadItem* inPlace(const QUrl& url, const QString& path);

    QUrl url() const { return url_; }
    QString finalPath() const { return finalPath_; }
    QString partialPath() const { return partialPath_; }
    QString fileName() const;
    State state() const { return state_; }
    bool running() const { return state_ == Running; }
    QString failure() const { return failure_; }
    qint64 received() const { return received_; }
    qint64 total() const { return total_; }
    // Amount, rate and time left as the download window shows them.
    tw::platform::DownloadText::Progress figures() const;
    // "Downloading", "Done", "Cancelled" or why it failed.
    QString stateText() const;

    // What the engine reports.
    void progressed(qint64 received, qint64 total);
    void transferCompleted();
    void transferFailed(const QString& reason);
    void transferCancelled();
    // The user's cancel; the transfer's own report ends it.
    void cancel();

    // Stops the transfer (set by whoever started it).
    std::function<void()> stopTransfer;
    // Asked when a file took the final name while downloading: true replaces it.
    std::function<bool(const QString& path)> askReplace;

signals:
    void changed();
    // Left the running state (completed, cancelled or failed).
    void ended();

private:
    void end(State state, const QString& failure = QString());
    void removePartial();

    QUrl url_;
    QString finalPath_;
    QString partialPath_;
    bool replace_;
    bool inPlace_ = false;
    State state_ = Running;
    QString failure_;
    qint64 received_ = 0;
    qint64 total_ = -1;
    QElapsedTimer clock_;
};

}  // namespace tw::browser
