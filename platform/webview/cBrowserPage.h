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
    // Through the program's dialogs (PageDialogs).
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    cBrowser* owner_;
};

}  // namespace tw::platform
