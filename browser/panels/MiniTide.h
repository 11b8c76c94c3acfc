#pragma once
// The page-in-page browser: a small floating panel inside the window with seven buttons, its
// own web view and status bar. The view obeys the main view's trust rules.
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QStatusBar;

namespace tw::platform {
class cBrowser;
class cMini;
}  // namespace tw::platform

namespace tw::browser {

class DizUzar;
class BrowserWindow;
class WindowChrome;

class MiniTide : public QObject {
    Q_OBJECT
public:
    MiniTide(BrowserWindow& window, WindowChrome& chrome, DizUzar& sidePanel);

    // Part of the window's load: buttons, placement, the view's settings.
    void setUp();
    // Follows the "MiniBrowser" button.
    void setVisible(bool visible);
    bool visible() const;
    void miniTide_ButtonClick(const QString& key);
    // Moves the panel by a drag to `topLeft` (pixels, in the window's page area). False when
    // it stopped at a limit and the drag ended.
    bool dragTo(QPoint topLeft);

    tw::platform::cMini* panel() const { return miniTide_; }
    tw::platform::cBrowser* view() const { return view_; }
    QStatusBar* statusBar() const { return status_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The set-up placement: 100 twips in from the left and 100 twips below the bars above
    // the page, as they are laid out now.
    void place();
    // The bottom of the bars above the page (rebar or full-screen toolbar), in pixels of the
    // page area.
    int chromeBottom() const;
    // The bars are laid out, grow or wrap: an undragged panel keeps its place below them, a
    // dragged one is pushed down no further than needed to clear them.
    void followChrome();
    void hidePanel();

    BrowserWindow& window_;
    WindowChrome& chrome_;
    DizUzar& sidePanel_;
    tw::platform::cMini* miniTide_ = nullptr;
    tw::platform::cBrowser* view_ = nullptr;
    QStatusBar* status_ = nullptr;
    QPointer<QWidget> rebar_;
    QPixmap background_;
    QPoint dragStart_;
    bool dragging_ = false;
    bool dragged_ = false;
};

}  // namespace tw::browser
