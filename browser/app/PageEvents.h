#pragma once
// What a window does when its main view's page asks or tells: the events of the view, from
// the start of a navigation to a page's wish for a window of its own. The part owns the failed
// address a reload goes back to and whether a new window is opening; the window connects it to
// its view once the view is made, and lends the status bar and the address band.
#include <QObject>
#include <QString>

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class AddressBand;
class frmBrowser;
class StatusBar;

class PageEvents : public QObject {
    Q_OBJECT
public:
    PageEvents(frmBrowser& window, StatusBar& status, AddressBand& band);

    void connectView(tw::platform::cBrowser& view);
    const QString& lastFailedUrl() const { return lastFailedUrl_; }
    // The failed address a reload goes back to, forgotten once taken.
    QString takeLastFailedUrl();
    // Set from a page's new window until that window has its first page.
    bool openingNewWindow() const { return openingNewWindow_; }

private:
    void web1_NavigateComplete2(const QString& address);
    void web1_TitleChange(const QString& title, const QString& address);
    void web1_StatusTextChange(const QString& text);
    void web1_ProgressChange(int progress, int maximum);
    void web1_NewWindow2(tw::platform::cBrowser*& newView, bool& cancel);
    void web1_WindowClosing(bool childWindow, bool& cancel);
    void web1_BeforeNavigate2(const QString& address, bool& cancel);
    void web1_DownloadComplete();
    void web1_NavigateError(const QString& address, const QString& text, int number);
    void web1_WindowSetRect(int left, int top, int width, int height);
    void web1_FeatureChange(int kind, bool value);
    void web1_ExternalAddressRequested(const QString& address, bool& allow);
    void web1_ExternalCommand(const QString& command, const QString& argument1,
                              const QString& argument2);

    frmBrowser& window_;
    StatusBar& status_;
    AddressBand& band_;
    tw::platform::cBrowser* web1_ = nullptr;
    QString lastFailedUrl_;
    bool openingNewWindow_ = false;
};

}  // namespace tw::browser
