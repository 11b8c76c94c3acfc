#pragma once
// The window's side panel: a second web view under a title, a subtitle, the mode list and
// a close button. It shows the bookmarks page, the history, page information, a page to
// compare and help pages; a link the user clicks in it opens in the main view.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class BrowserWindow;
class WindowChrome;

class DizUzar : public QWidget {
    Q_OBJECT
public:
    DizUzar(BrowserWindow& window, WindowChrome& chrome);

    // Part of the window's load: the view's settings and the stored visibility.
    void setUp();

    // The first window of the process: with a connection, the panel's view gets the online
    // default page (unless it has it already), so the panel has it when it shows.
    void showConnectedPage();
    // Shows `address` under the captions, the width from `keyword`; `visible` false hides
    // the panel and nothing else changes. Empty captions keep the current ones.
    void showPage(const QString& title, const QString& subtitle, const QString& address,
                  const QString& keyword, bool visible = true);
    // Shows or hides the panel and stores its width and visibility.
    void setPanelVisible(bool visible);
    // The mode list's entry `mode` (1 to 4) chosen again, as the Web Info menu does.
    void activateMode(int mode);
    // The history page in the panel (the History menu, button and Ctrl+H).
    void showHistory();
    // True while the panel shows the history page.
    bool showsHistory() const { return showsHistory_; }
    // The navigation toolbar's "DizUzar" button was pressed or released.
    void toolbarButton(bool pressed);
    // A navigation of the main view failed: the panel shows its error reference and
    // remembers which view to bring back.
    void showErrorReference(const QString& address);
    // The main view goes to `address`: the view the last error replaced comes back.
    void restoreAfterError(const QString& address);
    // The main view's resizable feature, which keeps theater mode quiet about the history.
    void setResizable(bool on) { resizable_ = on; }

    tw::platform::cBrowser* view() const { return view_; }
    QComboBox* modeList() const { return cboMode_; }
    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    // The address the panel was last told to show.
    const QString& shownAddress() const { return shownAddress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cboMode_Click(int index);
    void setMode(int index);
    void showBookmarks();
    void showInstructions();
    void showCompare();
    void view_BeforeNavigate2(const QString& address, bool& cancel);
    void view_StatusTextChange(const QString& text);
    void followBusy();
    void setTitle(const QString& title);
    qint32 innerWidthTwips() const;

    BrowserWindow& window_;
    WindowChrome& chrome_;
    QWidget* header_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblSubtitle_ = nullptr;
    QComboBox* cboMode_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    tw::platform::cBrowser* view_ = nullptr;
    QString shownAddress_;
    bool changingList_ = false;
    bool showsHistory_ = false;
    bool resizable_ = false;
    // After an error: 0 nothing to bring back, -1 the default view, n the mode list's
    // entry n - 1.
    int restoreAfterError_ = 0;
};

}  // namespace tw::browser
