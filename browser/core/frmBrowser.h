#pragma once
// A browser window. Every window of the process is one of these; the first one starts
// the program (library, settings, start page).
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace tw::platform {
class cBrowser;
class cMenu;
class cMenuBar;
class cRebar;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class frmBrowser : public QMainWindow {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);
    ~frmBrowser() override;

    // Runs the window's load. False when the process must end (the user was told why).
    bool Form_Load();

    quintptr hWnd() const { return handle_; }
    static frmBrowser* fromHandle(quintptr handle);
    // Loaded windows less one: 0 for the first (or last) window.
    static int countOtherWindows();
    static const QList<frmBrowser*>& loadedWindows();
    // Closes every listed window but `window`, waiting for each.
    static void closeOtherWindows(frmBrowser* window);

    tw::platform::cBrowser* web1() const { return web1_; }
    QString currentAddress() const;
    qint32 webInfoWidthTwips() const { return webInfoWidthTwips_; }
    double twipsPerPixel() const;
    bool isLoading() const { return loading_; }

    QString toolbarState;
    bool userNewWindow = false;

    // The start address of this window (set before Form_Load; empty for none).
    void setStartAddress(const QString& address) { startAddress_ = address; }
    QComboBox* cboAddress() const { return cboAddress_; }
    QString statusPanelText(int panel) const;
    QString indicatorText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();
    void Form_Deactivate();
    void Form_QueryUnload();
    void loadActivityBitmaps();
    void buildChrome();
    void buildToolbars();
    void prepareWebView();
    void connectWebView();
    void applyFontSize();
    void showOnlineState();
    void goingTo();
    void atRest();
    void animateLogo();
    void animateBusy();

    void web1_NavigateComplete2(const QString& address);
    void web1_TitleChange(const QString& title, const QString& address);
    void web1_StatusTextChange(const QString& text);
    void web1_ProgressChange(int progress, int maximum);
    void web1_NewWindow2(tw::platform::cBrowser*& newView, bool& cancel);
    void web1_WindowClosing(bool childWindow, bool& cancel);

    quintptr handle_;
    bool loading_ = true;
    bool splashUp_ = false;
    bool unloaded_ = false;
    QString startAddress_;
    qint32 twoPixelsTwips_ = 0;
    qint32 webInfoWidthTwips_ = 0;

    QPixmap downloadStrip_, logoStrip_, busyStrip_;
    int busyFrames_ = 40;
    int logoFrame_ = 0, busyFrame_ = 0;

    tw::platform::cMenu* hvn_ = nullptr;
    tw::platform::cMenuBar* tbrMenu_ = nullptr;
    tw::platform::cToolbar* tbrMain_ = nullptr;
    tw::platform::cRebar* cReBar1_ = nullptr;
    QWidget* tbrAddress_ = nullptr;
    QLabel* lblAddress_ = nullptr;
    QComboBox* cboAddress_ = nullptr;
    QLabel* imgAni1_ = nullptr;
    QWidget* central_ = nullptr;
    QWidget* picSplit_ = nullptr;
    tw::platform::cBrowser* web1_ = nullptr;
    QList<QLabel*> panels_;  // Status1 panels 1 to 5
    QLabel* indicator_ = nullptr;
    QLabel* mailPanel_ = nullptr;
    QProgressBar* prgBar_ = nullptr;
    QTimer* tmrLogo_ = nullptr;
    QTimer* tmrBusy_ = nullptr;
    QTimer* Headlines_ = nullptr;
};

}  // namespace tw::browser
