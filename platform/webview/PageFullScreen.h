#pragma once
// A page's own full screen (a video's button): the view alone goes full screen in a window
// of its own and comes back when the page leaves it or the user presses Escape. The browser
// window and its window modes stay as they are.
#include <QObject>
#include <QPointer>

class QWebEngineView;
class QWidget;

namespace tw::platform {

class PageFullScreen : public QObject {
    Q_OBJECT
public:
    // `home` holds the view in its layout when it is not full screen.
    PageFullScreen(QWebEngineView* view, QWidget* home);
    ~PageFullScreen() override;

    bool active() const { return screen_ != nullptr; }

private:
    void enter();
    void leave();

    QWebEngineView* view_;
    QWidget* home_;
    QPointer<QWidget> screen_;
};

}  // namespace tw::platform
