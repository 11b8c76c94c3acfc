#pragma once
// The engine page behind a cBrowser: turns the engine's navigation and window requests
// into the view's events.
#include <QWebEnginePage>

namespace tw::platform {

class cBrowser;

class cBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    cBrowserPage(QWebEngineProfile* profile, cBrowser* owner);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    cBrowser* owner_;
};

}  // namespace tw::platform
