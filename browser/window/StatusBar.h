#pragma once
// The window's status bar: five text panels, the progress bar, the online indicator with its
// picture and the mail panel. Panel 2 shows the headlines while the page is at rest, panel 5
// the busy animation while a view loads. The bar owns its panels and timers; the window lends
// the main window it lives in and its main view, which comes after the bar.
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

class QLabel;
class QMainWindow;
class QProgressBar;
class QTimer;

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class StatusBar : public QObject {
    Q_OBJECT
public:
    StatusBar(QMainWindow& window, std::function<tw::platform::cBrowser*()> view);

    // Panels count from 1, as the handlers name them.
    QLabel* panel(int n) const;
    QString panelText(int n) const;
    void setPanelText(int n, const QString& text);
    // A short word in panel 2, fitted into the panel, without a tooltip.
    void showNote(const QString& text);
    QString indicatorText() const;
    QProgressBar* progress() const { return prgBar_; }

    void setBusyStrip(const QPixmap& strip) { busyStrip_ = strip; }
    // The indicator and, while the page is at rest, the headline.
    void showOnlineState();
    // Panels 1 and 3 show the view's connection.
    void showConnectionState();
    void pauseHeadlines();
    void resumeHeadlines();
    // Panel 1 shows the download picture while any download of the process runs.
    void followDownloads();
    void showDownloadBegun();
    void goingTo();
    void atRest();
    // Another view of the window began or ended a load: the busy animation runs while it
    // loads, and stops when the main view is at rest too.
    void runBusyAnimation(bool on);

private:
    void build();
    void animateBusy();

    QMainWindow& window_;
    std::function<tw::platform::cBrowser*()> view_;
    QList<QLabel*> panels_;  // Status1 panels 1 to 5
    QLabel* indicator_ = nullptr;
    QLabel* indicatorPicture_ = nullptr;  // the online or offline picture beside it
    QLabel* mailPanel_ = nullptr;
    QProgressBar* prgBar_ = nullptr;
    QTimer* tmrBusy_ = nullptr;
    QTimer* Headlines_ = nullptr;
    QPixmap busyStrip_;
    int busyFrames_ = 40;
    int busyFrame_ = 0;
};

}  // namespace tw::browser
