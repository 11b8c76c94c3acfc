#pragma once
// The web view of every browser window over Qt WebEngine, with the members and events
// the windows rely on. Members without an engine equivalent (HostInfo, DownloadCtrl) are
// kept so settings round-trip; they change nothing in the engine.
#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWidget>
#include <functional>

#include "platform/webview/CommandRequestFilter.h"

class QWebEngineView;
class QWebEngineProfile;
class QWebEngineLoadingInfo;
class QWebChannel;

namespace tw::platform {

class cBrowserPage;

class cBrowser : public QWidget {
    Q_OBJECT
public:
    enum NavigateFlags { navOpenInNewWindow = 1 };
    enum RefreshLevel { REFRESH_NORMAL = 0, REFRESH_IFEXPIRED = 1, REFRESH_COMPLETELY = 3 };
    enum ExecWBCommand { OLECMDID_PROPERTIES = 10, OLECMDID_PRINT = 6, OLECMDID_ZOOM = 19 };
    enum Feature {
        featFullScreen = 0,
        featMenuBar = 1,
        featStatusBar = 2,
        featTheaterMode = 3,
        featToolBars = 4,
        featResizable = 5
    };

    explicit cBrowser(QWebEngineProfile* profile, QWidget* parent = nullptr);
    ~cBrowser() override;

    static QString hvnCmCtlVersion();

    void Navigate(const QString& address, int flags = 0);
    void Stop();
    // Move in the view's own history; nothing happens at either end.
    void GoBack();
    void GoForward();
    void Refresh(int level = REFRESH_NORMAL);
    // Zoom (option 2, size 0-4) and printing; false when the command is not available.
    bool ExecWB(int command, int option, const QVariant& input = QVariant(),
                QVariant* output = nullptr);

    QString LocationUrl() const;
    QString LocationName() const;
    // The last part of the address: its file name.
    QString locationFileName() const;
    bool Busy() const { return busy_; }
    bool Offline() const { return offline_; }
    void setOffline(bool offline) { offline_ = offline; }
    // 0-11: none, resolving, resolved, found, (empty), requesting, sent, receiving,
    // received, disconnecting, disconnected, error.
    int connectionState() const { return connectionState_; }

    qint32 HostInfo() const { return hostInfo_; }
    void setHostInfo(qint32 flags) { hostInfo_ = flags; }
    qint32 DownloadCtrl() const { return downloadCtrl_; }
    // Applies the flags the engine has an equivalent for (EngineFlags).
    void setDownloadCtrl(qint32 flags);
    QString userAgent() const;
    void setUserAgent(const QString& agent);
    bool RegisterAsBrowser() const { return registerAsBrowser_; }
    void setRegisterAsBrowser(bool on) { registerAsBrowser_ = on; }
    bool Resizable() const { return resizable_; }
    void setResizable(bool on) { resizable_ = on; }
    // The window's page scripts may open windows by themselves; the window sets it False
    // at load until the user asks for one.
    bool silent() const { return silent_; }
    void setSilent(bool on) { silent_ = on; }

    // Judges an origin (a navigation's initiator, a committed document's address): only
    // trusted ones may run commands, and only a document whose committed address is trusted
    // sees "external".
    // `origins`: the trusted origins as addresses, for the documents' own check of whether
    // to make "external".
    void setTrustTest(std::function<bool(const QUrl&)> trusted, const QList<QUrl>& origins);

    QWebEngineView* view() const { return view_; }
    QWebEnginePage* page() const;

    // What started the main-frame navigation that BeforeNavigate2 is being raised for.
    struct Navigation {
        QWebEnginePage::NavigationType type = QWebEnginePage::NavigationTypeOther;
        bool fromProgram = false;  // the address handed to Navigate
        bool errorPage = false;    // the view's own page for a navigation that failed
        // A real mouse press or Enter key on the view came just before it.
        bool userInput = false;
        // The engine reports a script's change of location as a clicked link too; only
        // the user's own input just before tells the two apart.
        bool clickedByUser() const {
            return type == QWebEnginePage::NavigationTypeLinkClicked && userInput && !fromProgram;
        }
    };
    const Navigation& navigation() const { return navigation_; }

signals:
    void DownloadBegin();
    void DownloadComplete();
    // For a command address it is raised only when the user, the program or a trusted page
    // started the navigation, after the engine has let go of it; the handler carries it out.
    void BeforeNavigate2(const QString& address, bool& cancel);
    // A page navigation to a scheme that another program of the desktop would open; it goes
    // ahead only when a handler sets `allow`.
    void ExternalAddressRequested(const QString& address, bool& allow);
    void NavigateComplete2(const QString& address);
    void DocumentComplete(const QString& address, bool topLevel);
    // The handler hands back the view that takes the new window, or sets cancel.
    void NewWindow2(tw::platform::cBrowser*& newView, bool& cancel);
    void FeatureChange(int kind, bool value);
    void ProgressChange(int progress, int maximum);
    void StatusTextChange(const QString& text);
    void TitleChange(const QString& title, const QString& address);
    void WindowClosing(bool childWindow, bool& cancel);
    void WindowSetRect(int left, int top, int width, int height);
    void NavigateError(const QString& address, const QString& text, int number);
    void ExternalCommand(const QString& command, const QString& argument1,
                         const QString& argument2);

private:
    friend class cBrowserPage;
    friend class PageBridge;
    // True once for each address the program handed to Navigate.
    bool takeProgramNavigation(const QUrl& url);
    void commandRequested(const QUrl& url, CommandRequestFilter::Initiator who);
    void documentCommitted(const QUrl& url);
    void settleWithoutPage();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // True once after a real mouse press or Enter key on the view, for a short while.
    bool takeUserInput();

    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void showErrorPage(const QString& page, const QString& failedAddress);

    QWebEngineView* view_ = nullptr;
    cBrowserPage* page_ = nullptr;
    bool busy_ = false;
    bool offline_ = false;
    int connectionState_ = 0;
    qint32 hostInfo_ = 128;
    qint32 downloadCtrl_ = -1;
    bool registerAsBrowser_ = false;
    bool resizable_ = true;
    bool silent_ = false;
    // The addresses Navigate asked for (fully encoded), until the engine asks about each.
    QStringList programNavigations_;
    struct PendingCommand {
        QUrl url;
        bool fromProgram = false;  // the program's own Navigate asked for it
    };
    QList<PendingCommand> pendingCommands_;
    Navigation navigation_;
    QDeadlineTimer userInput_{0};  // expired: no recent input of the user
    QUrl errorPageLoad_;  // the error page showErrorPage asked for  // command navigations let
                          // through to their request
    std::function<bool(const QUrl&)> trusted_;
    QWebChannel* channel_ = nullptr;
    // The address on show: committed, or for a new window the one it is opening.
    QUrl shown_;
    bool completedOnce_ = false;
    bool openedByPage_ = false;      // made for a page's new window (createWindow)
    bool closeWithoutPage_ = false;  // its first address was a command that did not run
    QUrl committed_;                 // the page the current load has committed to, until it ends
};

}  // namespace tw::platform
