#include "browser/panels/MiniTide.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "browser/commands/BrowserWindow.h"
#include "browser/commands/CommandDispatcher.h"
#include "browser/commands/InternalCommand.h"
#include "browser/commands/WebViews.h"
#include "browser/menus/HelpBook.h"
#include "browser/panels/DizUzar.h"
#include "browser/panels/MiniTideDrag.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/SettingsLoader.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cMini.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

MiniTide::MiniTide(BrowserWindow& window, WindowChrome& chrome, DizUzar& sidePanel)
    : QObject(&window.mainWindow()), window_(window), chrome_(chrome), sidePanel_(sidePanel) {}

void MiniTide::setUp() {
    const Module1& m = module1();
    const double t = window_.twipsPerPixel();
    miniTide_ = new tw::platform::cMini(window_.mainWindow().centralWidget());
    miniTide_->setObjectName(QStringLiteral("miniTide"));
    miniTide_->setAutoFillBackground(true);
    // The bars' background, drawn under the buttons (a palette would pass it on to the
    // panel's parts).
    background_ = programPictures().load(QStringLiteral("rid_starmarble"));
    miniTide_->addButton(QStringLiteral("back"), QStringLiteral("Back"),
                         QStringLiteral("Navigate Back"));
    miniTide_->addButton(QStringLiteral("forward"), QStringLiteral("Forward"),
                         QStringLiteral("Navigate Forward"));
    miniTide_->addButton(QStringLiteral("stop"), QStringLiteral("Stop"),
                         QStringLiteral("Stop navigation"));
    miniTide_->addButton(QStringLiteral("refresh"), QStringLiteral("Refresh"),
                         QStringLiteral("Refresh page"));
    miniTide_->addButton(QStringLiteral("address"), QStringLiteral("Address"),
                         QStringLiteral("Choose a web address"));
    miniTide_->addButton(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("Help"),
                         qRound(4580 / t));
    miniTide_->addButton(QStringLiteral("x"), QStringLiteral("X"),
                         QStringLiteral("Hide MiniBrowser"), qRound(4820 / t));
    connect(miniTide_, &tw::platform::cMini::ButtonClick, this, &MiniTide::miniTide_ButtonClick);
    miniTide_->installEventFilter(this);

    status_ = new QStatusBar(miniTide_);
    status_->setObjectName(QStringLiteral("miniStatus"));
    status_->setSizeGripEnabled(false);
    status_->setAutoFillBackground(true);
    view_ = newWebView(miniTide_);
    view_->setObjectName(QStringLiteral("webMini"));
    trustLikeMainView(*view_);
    view_->setUserAgent(getUserAgent());
    view_->setHostInfo(m.hostInfo);
    view_->setDownloadCtrl(m.downloadCtrl);
    view_->setRegisterAsBrowser(true);
    connect(view_, &tw::platform::cBrowser::BeforeNavigate2, this,
            [this](const QString& address, bool& cancel) {
                if (!isInternalCommand(address)) return;
                // Raised only for commands a trusted source started.
                cancel = true;
                const QString command = QUrl::fromPercentEncoding(address.toUtf8());
                QTimer::singleShot(0, &window_.mainWindow(),
                                   [this, command] { runInternalCommand(command, window_); });
            });
    connect(view_, &tw::platform::cBrowser::StatusTextChange, status_,
            [this](const QString& text) { status_->showMessage(text); });
    connect(view_, &tw::platform::cBrowser::WindowClosing, this, [this](bool, bool& cancel) {
        cancel = true;
        hidePanel();
    });
    connect(&chrome_, &WindowChrome::miniBrowserToggled, this, &MiniTide::setVisible);
    // The bars take their height only when the window is laid out, after this set-up.
    rebar_ = window_.mainWindow().centralWidget()->findChild<tw::platform::cRebar*>(
        QString(), Qt::FindDirectChildrenOnly);
    if (rebar_) rebar_->installEventFilter(this);
    if (QWidget* fullScreen = chrome_.tbrFullScrn()) fullScreen->installEventFilter(this);
    place();
    miniTide_->hide();
}

int MiniTide::chromeBottom() const {
    int bottom = 0;
    if (rebar_ && chrome_.rebarVisible()) bottom = rebar_->geometry().bottom() + 1;
    const QWidget* fullScreen = chrome_.tbrFullScrn();
    if (fullScreen && !fullScreen->isHidden())
        bottom = std::max(bottom, fullScreen->geometry().bottom() + 1);
    return bottom;
}

void MiniTide::followChrome() {
    if (!miniTide_) return;
    if (!dragged_) {
        place();
    } else if (miniTide_->y() < chromeBottom()) {
        miniTide_->move(miniTide_->x(), chromeBottom());
    }
}

void MiniTide::place() {
    const double t = window_.twipsPerPixel();
    auto px = [t](int twips) { return qRound(twips / t); };
    miniTide_->setGeometry(px(100), chromeBottom() + px(100), px(5200), px(3600));
    miniTide_->relayout();
    const int statusHeight = status_->sizeHint().height();
    const int bar = miniTide_->buttonBarHeight();
    const int clientHeight = miniTide_->height();
    status_->setGeometry(0, clientHeight - statusHeight, miniTide_->width(), statusHeight);
    view_->setGeometry(0, bar, miniTide_->width(), std::max(0, clientHeight - statusHeight - bar));
}

void MiniTide::setVisible(bool visible) {
    if (!visible) {
        miniTide_->hide();
        return;
    }
    followChrome();
    miniTide_->relayout();
    miniTide_->show();
    miniTide_->raise();
}

bool MiniTide::visible() const { return miniTide_ && miniTide_->isVisible(); }

void MiniTide::hidePanel() {
    view_->Stop();
    miniTide_->hide();
    // The panel was closed from its own side, so the chrome has to be told or its MiniBrowser
    // button would no longer match.
    chrome_.releaseMiniBrowser();
}

void MiniTide::miniTide_ButtonClick(const QString& key) {
    if (key == QLatin1String("back")) {
        view_->GoBack();
    } else if (key == QLatin1String("forward")) {
        view_->GoForward();
    } else if (key == QLatin1String("stop")) {
        view_->Stop();
    } else if (key == QLatin1String("refresh")) {
        view_->Refresh();
    } else if (key == QLatin1String("address")) {
        const QString answer =
            Dialogs::instance().inputBox(QStringLiteral("Enter the requested Url below:"), kTitle,
                                         QString(), &window_.mainWindow());
        miniTide_->relayout();
        if (!answer.isEmpty()) view_->Navigate(answer);
    } else if (key == QLatin1String("?")) {
        const QString help = module1().localHelpUrl;
        if (HelpBook::writeOut(module1().appPath) && QFileInfo::exists(help)) {
            sidePanel_.showPage(QStringLiteral("Help"),
                                QStringLiteral("Page in Page (or MiniTide)"),
                                QUrl::fromLocalFile(help).toString() + QStringLiteral("#minitide"),
                                QStringLiteral("help"));
        } else {
            sidePanel_.setSubtitle(QStringLiteral("Help file not found."));
        }
    } else if (key == QLatin1String("x")) {
        hidePanel();
    }
}

bool MiniTide::dragTo(QPoint topLeft) {
    const double t = window_.twipsPerPixel();
    const QWidget* area = window_.mainWindow().centralWidget();
    // Rounded up, so that the panel's top in pixels is never above the bars.
    const MiniTideDrag d = MiniTideDrag::move(
        QPoint(qRound(topLeft.x() * t), qRound(topLeft.y() * t)), qRound(area->width() * t),
        qRound(area->height() * t), int(std::ceil(chromeBottom() * t)));
    dragged_ = true;
    miniTide_->move(qRound(d.position.x() / t), qRound(d.position.y() / t));
    if (!d.stopped) return true;
    dragging_ = false;
    Dialogs::instance().messageBox(QStringLiteral("Click 'X' if you want to hide MiniBrowser!"),
                                   tw::platform::vbInformation, kTitle, &window_.mainWindow());
    return false;
}

bool MiniTide::eventFilter(QObject* watched, QEvent* event) {
    if (watched != miniTide_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                followChrome();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Paint && !background_.isNull()) {
        QPainter painter(miniTide_);
        painter.drawTiledPixmap(miniTide_->rect(), background_);
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                dragging_ = true;
                dragStart_ = mouse->globalPosition().toPoint() - miniTide_->pos();
            }
            break;
        case QEvent::MouseMove:
            if (dragging_) dragTo(mouse->globalPosition().toPoint() - dragStart_);
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tw::browser
