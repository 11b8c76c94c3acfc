#pragma once
// Takes the downloads of every web view of the process: asks where each goes, keeps the
// list and its window, and keeps the process running until the last one has ended.
#include <QObject>
#include <QPointer>
#include <memory>

#include "browser/downloads/DownloadList.h"

class QEventLoopLocker;
class QWidget;

namespace tw::platform {
class WebDownload;
}

namespace tw::browser {

class frmDownloads;

class DownloadManager : public QObject {
    Q_OBJECT
public:
    static DownloadManager& instance();
    ~DownloadManager() override;

    // Starts taking the engine's downloads; later calls do nothing.
    void start();
    DownloadList& list() { return list_; }
    // The download window, made on first use.
    frmDownloads* window();
    void showWindow();

    // The path a download goes to: the save dialog in the download folder, and a name that
    // exists only when the user agreed to replace it (`replace`). Empty when cancelled.
    static QString chooseTarget(const QString& suggested, QWidget* parent, bool& replace);

private:
    explicit DownloadManager(QObject* parent);
    void downloadRequested(tw::platform::WebDownload* download, QWidget* window);
    // Save Page As: one question, in the folder a page was last saved to, else the download
    // folder. Empty when cancelled.
    QString choosePageTarget(const tw::platform::WebDownload& download, QWidget* parent);
    void track(DownloadItem* item, tw::platform::WebDownload* download);
    void activityChanged(bool running);

    DownloadList list_;
    QPointer<frmDownloads> window_;
    std::unique_ptr<QEventLoopLocker> keepRunning_;
    bool started_ = false;
    QString lastPageFolder_;
};

}  // namespace tw::browser
