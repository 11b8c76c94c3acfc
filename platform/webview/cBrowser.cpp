#include "platform/webview/cBrowser.h"

#include <QChildEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

#include "BuildSettings.h"
#include "platform/webview/CertificateExceptions.h"
#include "platform/webview/CertificatePortFilter.h"
#include "platform/webview/CommandRequestFilter.h"
#include "platform/webview/EngineFlags.h"
#include "platform/webview/FrameRequestFilter.h"
#include "platform/webview/LibraryFileFilter.h"
#include "platform/webview/OfflineRequestFilter.h"
#include "platform/webview/PageBridge.h"
#include "platform/webview/PageFullScreen.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/SignInPrompts.h"
#include "platform/webview/SitePermissions.h"
#include "platform/webview/WebDownloads.h"
#include "platform/webview/cBrowserPage.h"

namespace tw::platform {

namespace {
// Text sizes 0 (smallest) to 4 (largest) as zoom factors.
constexpr double kZoomLevels[] = {0.7, 0.85, 1.0, 1.15, 1.3};

// The library's error page that stands for an engine failure.
QString errorPageFor(const QWebEngineLoadingInfo& info) {
    switch (info.errorDomain()) {
        case QWebEngineLoadingInfo::DnsErrorDomain:
            return QStringLiteral("dnserror.htm");
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            switch (info.errorCode()) {
                case 403:
                    return QStringLiteral("http_403.htm");
                case 404:
                    return QStringLiteral("http_404.htm");
                default:
                    return info.errorCode() >= 500 ? QStringLiteral("http_500.htm") : QString();
            }
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
            // Name resolution failures arrive here too (-105 name not resolved, -137).
            if (info.errorCode() == -105 || info.errorCode() == -137)
                return QStringLiteral("dnserror.htm");
            return QStringLiteral("navcancl.htm");
        case QWebEngineLoadingInfo::CertificateErrorDomain:
            // The page names the problem by the engine's number.
            return QStringLiteral("certerr.htm?problem=") + QString::number(-info.errorCode());
        case QWebEngineLoadingInfo::HttpErrorDomain:
        case QWebEngineLoadingInfo::FtpErrorDomain:
            return QStringLiteral("navcancl.htm");
        default:
            return QString();
    }
}
}  // namespace

cBrowser::cBrowser(QWebEngineProfile* profile, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(this);
    page_ = new cBrowserPage(profile, this);
    view_->setPage(page_);
    layout->addWidget(view_);
    // The engine's input surface is a child the view makes later, and may make again.
    view_->installEventFilter(this);
    WebDownloads::watch(profile);
    CertificateExceptions::watch(page_);
    SitePermissions::watch(page_);
    SignInPrompts::watch(page_);

    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        busy_ = true;
        connectionState_ = 5;
        emit DownloadBegin();
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (busy_) connectionState_ = progress > 0 ? 7 : 6;
        emit ProgressChange(progress, 100);
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, &cBrowser::onLoadingChanged);
    // Addresses of other programs leave only on the user's own click, and then only when asked.
    page_->settings()->setUnknownUrlSchemePolicy(
        QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    auto* commands = new CommandRequestFilter(
        [this](const QUrl& origin) { return trusted_ && trusted_(origin); },
        [this](const QUrl& url, CommandRequestFilter::Initiator who) {
            commandRequested(url, who);
        },
        page_);
    auto* offline = new OfflineRequestFilter([this] { return offline_; }, commands, page_);
    auto* frames = new FrameRequestFilter(
        [this] { return (EngineFlags::inForce(downloadCtrl_) & EngineFlags::kNoFrames) != 0; },
        offline, page_);
    auto* ports = new CertificatePortFilter(frames, page_);
    page_->setUrlRequestInterceptor(new LibraryFileFilter(ports, page_));
    connect(page_, &QWebEnginePage::urlChanged, this, &cBrowser::documentCommitted);
    // The channel lives only in the scripts' own world, in every document; what a call may do
    // is decided by the document it comes from (PageBridge).
    channel_ = new QWebChannel(this);
    channel_->registerObject(QStringLiteral("external"), new PageBridge(this));
    page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
    connect(page_, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { emit StatusTextChange(url); });
    // A page without a title gets its address as title from the engine; it has none.
    connect(page_, &QWebEnginePage::titleChanged, this,
            [this](const QString&) { emit TitleChange(LocationName(), LocationUrl()); });
    connect(page_, &QWebEnginePage::windowCloseRequested, this, [this] {
        bool cancel = false;
        emit WindowClosing(false, cancel);
    });
    connect(page_, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& r) {
        emit WindowSetRect(r.left(), r.top(), r.width(), r.height());
    });
    // A page's full screen is the view's alone; it never changes the window's modes.
    new PageFullScreen(view_, this);
}

cBrowser::~cBrowser() {
    // The page must go before its profile; it is ours, so delete it with the view.
    view_->setPage(nullptr);
    delete page_;
}

QString cBrowser::hvnCmCtlVersion() { return QString::fromLatin1(tw::build::cmCtlVersion); }

QWebEnginePage* cBrowser::page() const { return page_; }

void cBrowser::setDownloadCtrl(qint32 flags) {
    downloadCtrl_ = flags;
    EngineFlags::apply(page_->settings(), flags);
}

void cBrowser::GoBack() { page_->triggerAction(QWebEnginePage::Back); }

void cBrowser::GoForward() { page_->triggerAction(QWebEnginePage::Forward); }

void cBrowser::Navigate(const QString& address, int flags) {
    if (flags & navOpenInNewWindow) {
        cBrowser* newView = nullptr;
        bool cancel = false;
        emit NewWindow2(newView, cancel);
        if (!cancel && newView) newView->Navigate(address);
        return;
    }
    // An internal command is no address for the engine to guess at; hand it over as written.
    const QUrl url =
        address.startsWith(QLatin1String("tic"), Qt::CaseInsensitive) && address.contains(':')
            ? QUrl(address)
            : QUrl::fromUserInput(address);
    // A load the program asks for in quick succession must not push out the one before it.
    if (programNavigations_.size() >= 8) programNavigations_.removeFirst();
    programNavigations_.append(url.toString(QUrl::FullyEncoded));
    page_->load(url);
}

bool cBrowser::takeProgramNavigation(const QUrl& url) {
    // Only the address handed to Navigate, once: the engine reports its own loads (a link
    // opened from its context menu, a dropped link) as typed too.
    const qsizetype at = programNavigations_.indexOf(url.toString(QUrl::FullyEncoded));
    if (at < 0) return false;
    // The engine asks in the order the loads were made; earlier ones it never asked about
    // were replaced, and must not wait for a page to ask for the same address.
    programNavigations_.remove(0, at + 1);
    return true;
}

void cBrowser::commandRequested(const QUrl& url, CommandRequestFilter::Initiator who) {
    // Only a navigation this page's own navigation check let through may run, once.
    const auto pending =
        std::find_if(pendingCommands_.begin(), pendingCommands_.end(),
                     [&](const PendingCommand& command) { return command.url == url; });
    if (pending == pendingCommands_.end()) return;
    const bool fromProgram = pending->fromProgram;
    pendingCommands_.erase(pending);
    // No initiator is the browser itself only when the program asked for this navigation;
    // a sandboxed document and the engine's own loads have none either.
    const bool run = who == CommandRequestFilter::Initiator::Trusted ||
                     (who == CommandRequestFilter::Initiator::None && fromProgram);
    if (!run) {
        // A window the page opened for nothing but this command (Ctrl+click, a middle click,
        // the context menu's new window) goes again instead of staying empty.
        if (openedByPage_ && !completedOnce_) closeWithoutPage_ = true;
        return;
    }
    const QString address = url.toString(QUrl::FullyEncoded);
    QTimer::singleShot(0, this, [this, address, fromProgram] {
        bool cancel = true;
        navigation_ = Navigation{QWebEnginePage::NavigationTypeOther, fromProgram};
        emit BeforeNavigate2(address, cancel);
    });
}

bool cBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) child->installEventFilter(this);
        }
        return QWidget::eventFilter(watched, event);
    }
    bool input = event->type() == QEvent::MouseButtonPress;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        input = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    // Long enough for the engine to report the navigation, too short for a page's timer to
    // pass for the user.
    if (input && static_cast<QInputEvent*>(event)->spontaneous()) userInput_.setRemainingTime(1000);
    return QWidget::eventFilter(watched, event);
}

bool cBrowser::takeUserInput() {
    const bool recent = !userInput_.hasExpired();
    userInput_ = QDeadlineTimer(0);
    return recent;
}

void cBrowser::documentCommitted(const QUrl& url) {
    committed_ = url;
    shown_ = url;
    // The library's pages link to the web and to commands; nothing else local may reach out.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                    url.scheme() == QLatin1String("res"));
}

void cBrowser::setTrustTest(std::function<bool(const QUrl&)> trusted, const QList<QUrl>& origins) {
    trusted_ = std::move(trusted);
    QStringList keys;
    for (const QUrl& origin : origins) keys << PageScripts::originKey(origin);
    PageScripts::install(page_, keys);
}

void cBrowser::Stop() { page_->triggerAction(QWebEnginePage::Stop); }

void cBrowser::Refresh(int level) {
    page_->triggerAction(level == REFRESH_COMPLETELY ? QWebEnginePage::ReloadAndBypassCache
                                                     : QWebEnginePage::Reload);
}

bool cBrowser::ExecWB(int command, int option, const QVariant& input, QVariant* output) {
    Q_UNUSED(option);
    if (command == OLECMDID_ZOOM) {
        if (!input.isValid()) {
            // Asking for the current size.
            int nearest = 2;
            for (int i = 0; i < 5; ++i) {
                if (qFuzzyCompare(kZoomLevels[i], page_->zoomFactor())) nearest = i;
            }
            if (output) *output = nearest;
            return true;
        }
        const int size = input.toInt();
        if (size < 0 || size > 4) return false;
        page_->setZoomFactor(kZoomLevels[size]);
        return true;
    }
    // Printing and the properties sheet come with the window's menus.
    return false;
}

QString cBrowser::LocationUrl() const { return page_->url().toString(QUrl::FullyEncoded); }

QString cBrowser::LocationName() const {
    const QString title = page_->title();
    const QUrl url = page_->url();
    // The engine's stand-in title is the address, or the address without its scheme.
    if (title == url.toString() || title == url.toString(QUrl::FullyEncoded) ||
        title == url.toDisplayString() || title == url.toDisplayString(QUrl::RemoveScheme).mid(2)) {
        return QString();
    }
    return title;
}

QString cBrowser::locationFileName() const { return QFileInfo(page_->url().path()).fileName(); }

QString cBrowser::userAgent() const { return page_->profile()->httpUserAgent(); }

void cBrowser::setUserAgent(const QString& agent) { page_->profile()->setHttpUserAgent(agent); }

void cBrowser::showErrorPage(const QString& errorPage, const QString& failedAddress) {
    errorPageLoad_ = QUrl(QStringLiteral("res://tw30plus.dll/") + errorPage + "#" + failedAddress);
    page_->load(errorPageLoad_);
}

void cBrowser::settleWithoutPage() {
    if (std::exchange(closeWithoutPage_, false) && !completedOnce_) {
        bool cancel = false;
        emit WindowClosing(false, cancel);
        return;
    }
    // A view that never had a page (a new window whose first address was a download, a
    // command or a cancelled load) still completes once, empty, so its window shows.
    if (!completedOnce_) {
        completedOnce_ = true;
        emit NavigateComplete2(QString());
    }
}

void cBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    const QString address = info.url().toString(QUrl::FullyEncoded);
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            committed_.clear();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            busy_ = false;
            completedOnce_ = true;
            // A reload of the same address commits without a change of address.
            shown_ = page_->url();
            connectionState_ = 4;
            emit DownloadComplete();
            emit NavigateComplete2(address);
            emit DocumentComplete(address, true);
            emit ProgressChange(-1, 100);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            busy_ = false;
            connectionState_ = 0;
            emit DownloadComplete();
            // A page whose own script tried a navigation that was cancelled ends its
            // load as stopped; once committed it is still the page on show.
            if (!committed_.isEmpty() && committed_ == page_->url()) {
                const QString shown = committed_.toString(QUrl::FullyEncoded);
                committed_.clear();
                completedOnce_ = true;
                emit NavigateComplete2(shown);
                emit DocumentComplete(shown, true);
            } else {
                settleWithoutPage();
            }
            emit ProgressChange(-1, 100);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus: {
            busy_ = false;
            emit DownloadComplete();
            emit ProgressChange(-1, 100);
            // A navigation that was cancelled (-3, aborted) is not an error.
            if (info.errorCode() == -3 ||
                info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain) {
                connectionState_ = 0;
                settleWithoutPage();
                break;
            }
            connectionState_ = 11;
            emit NavigateError(address, info.errorString(), info.errorCode());
            // Every other failure gets the library's page too, so the navigation always ends.
            const QString errorPage = errorPageFor(info);
            if (info.url().scheme() != QLatin1String("res")) {
                showErrorPage(errorPage.isEmpty() ? QStringLiteral("navcancl.htm") : errorPage,
                              address);
            } else {
                settleWithoutPage();
            }
            break;
        }
    }
}

}  // namespace tw::platform
