#pragma once
// The update wizard: welcome, connecting, checking the manifest, the result, downloading
// and verifying the setup program, and starting it.
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "update/DownloadItem.h"
#include "update/UpdateErrorReport.h"
#include "update/UpdateInventory.h"
#include "update/UpdateManifest.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tw::platform {
class MessageBus;
}

namespace tw::update {

class uHttp;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(const UpdateInventory& inventory, QWidget* parent = nullptr);
    ~frmMain() override;

    // Page 1 of a system install: updates come from the package manager.
    static QString packageManagedText();

    // Shows the fatal message and returns false when the browser is not installed.
    static bool checkInventory(const UpdateInventory& inventory);

    // Starts a program without a shell; tests may record instead. Returns whether it started.
    std::function<bool(const QString& program)> startProgram;

    int page() const { return page_; }
    QString pageTitle() const { return title_; }
    // The page's text as written, lines broken by CR LF.
    QString pageText() const { return text_; }
    QString statusLine() const;
    const QList<DownloadItem>& downloadList() const { return list_; }
    QPushButton* Cmd(int index) const { return cmd_[index]; }
    QPushButton* cmdStop() const { return cmdStop_; }
    QPushButton* cmdRetry() const { return cmdRetry_; }
    // Value fields of the download page: 0 status, 1 remaining, 2 elapsed, 3 rate.
    QString downloadValue(int index) const;
    int progressValue() const;

    // Runs `body`; a fault it throws goes to the last-resort report under `code`.
    void guarded(const char* code, const std::function<void()>& body);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Cmd_Click(int index);
    void showPage();
    void showFrame(int frame);
    void setText(const QString& title, const QString& text);
    bool broadcastClose();
    bool connected() const;
    bool installerPresent() const;

    // Download page.
    void startDownload(int index);
    void deleteStoredFiles();
    void stopDownload();
    // Ends the running download and removes what it stored and placed.
    void abandonDownload();
    void removePlacedSetup();
    void cmdStop_Click();
    void cmdRetry_Click();
    void http_StatusChange(const QString& key, int status);
    void http_ProgressChange(const QString& key, double read, double expected);
    void http_DownloadComplete(const QString& key, const QString& type, const QString& value);
    void http_HTTPError(const QString& key, const QString& description);
    void downloadError(const QString& description);
    void takeOverDownload(const QString& type, const QString& path);
    void tmrComplete_Timer();
    void tmrStatus_Timer();
    void setStatusLine(const QString& text);
    QString currentUrl() const;

    void install();
    bool askToLeave();

    UpdateInventory inventory_;
    QList<DownloadItem> list_;
    uHttp* http_;
    tw::platform::MessageBus* bus_;
    UpdateErrorReport errors_;

    int page_ = 1;
    bool retry_ = false;
    bool abort_ = false;
    bool closing_ = false;
    UpdateManifest::Result manifestResult_ = UpdateManifest::Unusable;
    int downloadIndex_ = 0;
    int downloadPage_ = 0;  // the page the download runs on
    int attempt_ = 0;       // counts downloads, stops and leaves: a late completion is void
    bool installed_ = false;
    QElapsedTimer started_;
    qint64 elapsedCounter_ = 0;
    QTimer tmrStatus_;
    QTimer tmrComplete_;

    QString title_;
    QString text_;
    QLabel* lblTitle_;
    QStackedWidget* frames_;
    QLabel* lblText_;
    QLabel* lblStatus_;
    QProgressBar* progress_;
    std::array<QLabel*, 4> values_{};
    std::array<QPushButton*, 3> cmd_{};
    QPushButton* cmdStop_;
    QPushButton* cmdRetry_;
};

}  // namespace tw::update
