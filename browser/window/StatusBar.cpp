/*
 * Builds the window's status bar and keeps its panels in step with the page, the connection and
 * the downloads. Two timers drive it: tmrBusy_ steps the busy picture, and Headlines_ calls
 * showOnlineState, which restarts or stops that same timer by whether the page is busy. The view
 * is fetched through a callback at each use, since it may be absent or change. Panel numbers in
 * the methods count from 1, the list behind them from 0.
 */
#include "browser/window/StatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "browser/downloads/DownloadManager.h"
#include "browser/navigation/UrlCanonical.h"
#include "browser/program/IconList.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/WindowCaption.h"
#include "browser/window/MailPanel.h"
#include "browser/window/StripFrame.h"
#include "platform/screen/Twips.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

StatusBar::StatusBar(QMainWindow& window, std::function<tw::platform::cBrowser*()> view)
    : QObject(&window), window_(window), view_(std::move(view)) {
    // The panels come first because the timers' handlers write to them; neither timer is started
    // here.
    build();
    tmrBusy_ = new QTimer(this);
    tmrBusy_->setInterval(150);
    connect(tmrBusy_, &QTimer::timeout, this, &StatusBar::animateBusy);
    Headlines_ = new QTimer(this);
    Headlines_->setInterval(10000);
    connect(Headlines_, &QTimer::timeout, this, &StatusBar::showOnlineState);
}

void StatusBar::build() {
    QStatusBar* bar = window_.statusBar();
    // Status bar panels 1 to 5, then "Indicator" and "mailpanel".
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(&window_);
        panel->setObjectName(QStringLiteral("Status1_panel%1").arg(i + 1));
        // Titles and addresses of pages show here: never read as markup.
        panel->setTextFormat(Qt::PlainText);
        panels_.append(panel);
    }
    panels_[1]->setMinimumWidth(200);
    // The order of these calls is the order on screen. Panel 2 has the stretch and takes the spare
    // width; the permanent widgets further down keep to the right end.
    bar->addWidget(panels_[0]);
    bar->addWidget(panels_[1], 1);
    bar->addWidget(panels_[2]);
    bar->addWidget(panels_[3]);
    // Panel 3 stays hidden until showConnectionState has words for it.
    panels_[2]->hide();
    panels_[3]->hide();
    prgBar_ = new QProgressBar(&window_);
    prgBar_->setMaximumWidth(120);
    prgBar_->setTextVisible(false);
    prgBar_->setValue(0);
    prgBar_->hide();
    bar->addPermanentWidget(prgBar_);
    bar->addPermanentWidget(panels_[4]);
    indicatorPicture_ = new QLabel(&window_);
    indicatorPicture_->setObjectName(QStringLiteral("IndicatorPicture"));
    bar->addPermanentWidget(indicatorPicture_);
    indicator_ = new QLabel(&window_);
    indicator_->setObjectName(QStringLiteral("Indicator"));
    bar->addPermanentWidget(indicator_);
    mailPanel_ = new QLabel(&window_);
    mailPanel_->setObjectName(QStringLiteral("mailpanel"));
    // Not a leak: the MailPanel makes the label its parent and is deleted with it.
    new MailPanel(*mailPanel_);
    bar->addPermanentWidget(mailPanel_);
}

QLabel* StatusBar::panel(int n) const {
    // Numbers outside 1 to 5 give null, which panelText turns into an empty text and setPanelText
    // ignores.
    return n >= 1 && n <= panels_.size() ? panels_[n - 1] : nullptr;
}

QString StatusBar::panelText(int n) const {
    const QLabel* label = panel(n);
    return label ? label->text() : QString();
}

void StatusBar::setPanelText(int n, const QString& text) {
    if (QLabel* label = panel(n)) label->setText(text);
}

void StatusBar::showNote(const QString& text) {
    QLabel* note = panel(2);
    bool shortened = false;
    // Before the first layout the label's width may not be meaningful, so its minimum of 200
    // pixels is the least that is assumed.
    const int width = qMax(note->width(), note->minimumWidth());
    // The caption is fitted to a width in twips: where a pixel is 15 twips, 200 pixels become
    // 3000.
    note->setText(shortenCaption(window_, text, shortened,
                                 int(width * tw::platform::Twips::perPixelX(&window_)), false));
    // A tooltip left from an earlier text would no longer match the note.
    note->setToolTip(QString());
}

QString StatusBar::indicatorText() const { return indicator_->text(); }

void StatusBar::showOnlineState() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    tw::platform::cBrowser* web = view_();
    // Without the library or a view the panels and the timer are left as they were.
    if (!lib || !web) return;
    const bool connected = lib->IsConnected();
    const QString state =
        connected ? QStringLiteral(" Computer Online ") : QStringLiteral(" Computer Offline ");
    indicator_->setText(state);
    indicatorPicture_->setPixmap(
        IconList::picture(connected ? IconList::Online : IconList::Offline));
    indicator_->setToolTip(state + QStringLiteral(" - Working offline=") +
                           (web->Offline() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!web->Busy()) {
        // Starting a running timer begins its ten seconds anew, so the next headline is a full
        // interval away.
        Headlines_->start();
        panels_[1]->setText(m.useHeadlines ? lib->CurrentMsg() + QStringLiteral(">>>")
                                           : kAppCaption);
    } else {
        // While a page loads, panel 2 is left to the loading messages; the timer stays off until
        // resumeHeadlines or another call here finds the page at rest.
        Headlines_->stop();
    }
}

void StatusBar::showConnectionState() {
    tw::platform::cBrowser* web = view_();
    // No view counts as state 0.
    const int state = web ? web->connectionState() : 0;
    const QString text = connectionStateText(state);
    // A state without a picture keeps the one already shown.
    if (const QPixmap picture = IconList::picture(connectionStatePicture(state));
        !picture.isNull()) {
        panels_[0]->setPixmap(picture);
    }
    if (text.isEmpty()) {
        panels_[2]->hide();
    } else {
        panels_[2]->setText(' ' + text + ' ');
        panels_[2]->show();
    }
}

void StatusBar::pauseHeadlines() { Headlines_->stop(); }

void StatusBar::resumeHeadlines() { Headlines_->start(); }

void StatusBar::followDownloads() {
    DownloadManager& downloads = DownloadManager::instance();
    // With this object as the connection's context, the lambda is no longer called once the status
    // bar is gone.
    connect(&downloads.list(), &DownloadList::activityChanged, this, [this](bool running) {
        if (running)
            showDownloadBegun();
        else if (!view_()->Busy())
            panels_[0]->clear();
    });
    // The signal tells only of later changes, so downloads already running are picked up here.
    if (downloads.list().runningCount() > 0) showDownloadBegun();
}

void StatusBar::showDownloadBegun() {
    panels_[0]->setPixmap(IconList::picture(IconList::DownloadBegun));
}

void StatusBar::goingTo() {
    panels_[1]->show();
    tmrBusy_->start();
}

// Stops the animation whatever the view says, shows the first frame and hides the connection
// words.
void StatusBar::atRest() {
    tmrBusy_->stop();
    busyFrame_ = 0;
    panels_[4]->setPixmap(stripFrame(busyStrip_, busyFrames_, 0));
    panels_[2]->hide();
}

void StatusBar::runBusyAnimation(bool on) {
    tw::platform::cBrowser* web = view_();
    // Switching off is only a request: while the view is still busy the animation goes on.
    if (on) {
        tmrBusy_->start();
    } else if (!web || !web->Busy()) {
        tmrBusy_->stop();
        busyFrame_ = 0;
        panels_[4]->setPixmap(stripFrame(busyStrip_, busyFrames_, 0));
    }
}

void StatusBar::animateBusy() {
    // Every second frame is shown: a strip of ten runs 0, 2, 4, 6, 8 and back to 0. busyFrames_
    // must not be zero here.
    busyFrame_ = (busyFrame_ + 2) % busyFrames_;
    panels_[4]->setPixmap(stripFrame(busyStrip_, busyFrames_, busyFrame_));
}

}  // namespace tw::browser
