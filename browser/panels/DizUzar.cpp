#include "browser/panels/DizUzar.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarksPage.h"
#include "browser/commands/BrowserWindow.h"
#include "browser/commands/CommandDispatcher.h"
#include "browser/commands/CommandLoads.h"
#include "browser/commands/InternalCommand.h"
#include "browser/commands/WebViews.h"
#include "browser/history/HistoryPage.h"
#include "browser/navigation/PageUrl.h"
#include "browser/panels/SidePanelRules.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/SettingsLoader.h"
#include "browser/program/SettingsValue.h"
#include "browser/window/WindowChrome.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;
namespace Rules = SidePanelRules;

namespace {

// The hourglass for the length of a page's generation.
class Hourglass {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it on every way out of the scope.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, so copying is ruled out.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

DizUzar::DizUzar(BrowserWindow& window, WindowChrome& chrome)
    : QWidget(nullptr), window_(window), chrome_(chrome) {
    setObjectName(QStringLiteral("DizUzar"));
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("picWebInfo"));
    header_->setAutoFillBackground(true);
    QPalette dark = header_->palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x40));
    dark.setColor(QPalette::WindowText, Qt::white);
    header_->setPalette(dark);
    lblTitle_ = new QLabel(header_);
    lblTitle_->setObjectName(QStringLiteral("lblWebInfo"));
    setTitle(Rules::kDefaultTitle);
    lblTitle_->installEventFilter(this);
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);
    lblSubtitle_ = new QLabel(Rules::kDefaultSubtitle, header_);
    lblSubtitle_->setObjectName(QStringLiteral("lblWebInfo2"));
    lblSubtitle_->setToolTip(Rules::kDefaultSubtitle);
    cboMode_ = new QComboBox(header_);
    cboMode_->setObjectName(QStringLiteral("cboWebInfo"));
    cmdClose_ = new QPushButton(QStringLiteral("Close"), header_);
    cmdClose_->setObjectName(QStringLiteral("cmdWebInfoClose"));
    cmdClose_->setToolTip(QStringLiteral("Click this to close DizUzar"));

    auto* top = new QHBoxLayout();
    top->setContentsMargins(4, 2, 4, 0);
    top->addWidget(lblTitle_, 1);
    top->addWidget(cmdClose_);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(4, 0, 4, 2);
    bottom->addWidget(lblSubtitle_, 1);
    bottom->addWidget(cboMode_);
    auto* rows = new QVBoxLayout(header_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(top);
    rows->addLayout(bottom);

    view_ = newWebView(this);
    view_->setObjectName(QStringLiteral("webInfo"));
    // The panel's pages obey the same rule as the main view's: only the user, the program,
    // the library's pages and the product site may drive the browser.
    trustLikeMainView(*view_);
    connect(view_, &tw::platform::cBrowser::BeforeNavigate2, this, &DizUzar::view_BeforeNavigate2);
    connect(view_, &tw::platform::cBrowser::StatusTextChange, this,
            &DizUzar::view_StatusTextChange);
    // The window's busy animation runs while the panel's page loads, too.
    connect(view_, &tw::platform::cBrowser::DownloadBegin, this, &DizUzar::followBusy);
    connect(view_, &tw::platform::cBrowser::DownloadComplete, this, &DizUzar::followBusy);
    connect(cboMode_, &QComboBox::currentIndexChanged, this, &DizUzar::cboMode_Click);
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        view_->Stop();
        showPage(QString(), QString(), QString(), QString(), false);
    });

    // The header spans the panel and no more; resizeEvent keeps it so.
    const int headerHeight = header_->sizeHint().height();
    header_->setGeometry(0, 0, width(), headerHeight);
    chrome_.setSidePanel(this, view_, headerHeight);
}

QString DizUzar::title() const { return lblTitle_->text(); }
QString DizUzar::subtitle() const { return lblSubtitle_->text(); }

void DizUzar::setSubtitle(const QString& subtitle) {
    lblSubtitle_->setText(subtitle);
    lblSubtitle_->setToolTip(subtitle);
}

qint32 DizUzar::innerWidthTwips() const {
    const QWidget* area = window_.mainWindow().centralWidget();
    return qint32(
        qRound((area ? area->width() : window_.mainWindow().width()) * window_.twipsPerPixel()));
}

void DizUzar::setUp() {
    Module1& m = module1();
    changingList_ = true;
    cboMode_->hide();
    cboMode_->clear();
    cboMode_->addItems(Rules::modeNames());
    cboMode_->setCurrentIndex(Rules::StartPage);
    changingList_ = false;
    TidewakeL* lib = m.libraryObject;
    view_->setUserAgent(getUserAgent());
    view_->setRegisterAsBrowser(true);
    view_->setHostInfo(m.hostInfo);
    view_->setDownloadCtrl(m.downloadCtrl);
    if (!lib) return;
    // Without a stored number the panel stays as it joined the window: hidden.
    const std::optional<qint32> visible =
        integerValue(lib->regRead(m.userKey, QStringLiteral("DizUzar Visible")));
    if (!visible) return;
    if (*visible != 0) {
        showPage(Rules::kDefaultTitle, Rules::kDefaultSubtitle, QString(), QString(), true);
    } else {
        setPanelVisible(false);
    }
}

void DizUzar::showConnectedPage() {
    const Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib || !lib->IsConnected()) return;
    view_->setUserAgent(getUserAgent());
    view_->setRegisterAsBrowser(true);
    if (Rules::sameAddress(shownAddress_, m.webInfoPage2)) return;
    shownAddress_ = m.webInfoPage2;
    view_->Navigate(m.webInfoPage2);
}

void DizUzar::showPage(const QString& title, const QString& subtitle, const QString& address,
                       const QString& keyword, bool visible) {
    Module1& m = module1();
    if (!visible) {
        showsHistory_ = false;
        setPanelVisible(false);
        if (QLineEdit* box = window_.cboAddress()->lineEdit()) {
            box->setFocus();
            box->selectAll();
        }
        return;
    }
    SidePanelHost& host = chrome_.sidePanel();
    host.setWidthTwips(Rules::widthFor(keyword, innerWidthTwips(), host.widthTwips()));
    QString page = address;
    // A script address would run in the panel's page, which may be a trusted library page.
    if (isScriptAddress(page) || !isValidPageUrl(page, 0, m.blankPage)) page = m.webInfoPage;
    if (!title.isEmpty()) setTitle(title);
    showsHistory_ = false;
    if (page.compare(m.webInfoPage, Qt::CaseInsensitive) == 0 && m.libraryObject &&
        m.libraryObject->IsConnected()) {
        page = m.webInfoPage2;
    }
    const bool onlineAgain = page.compare(m.webInfoPage2, Qt::CaseInsensitive) == 0 &&
                             Rules::sameAddress(shownAddress_, page);
    if (!onlineAgain) {
        shownAddress_ = page;
        view_->Navigate(page);
    }
    if (!subtitle.isEmpty()) setSubtitle(subtitle);
    setPanelVisible(true);
}

void DizUzar::setTitle(const QString& title) {
    lblTitle_->setText(title);
    // The refresh promised here is done by eventFilter when the mouse button is released over the
    // title.
    lblTitle_->setToolTip(title + QStringLiteral(" (Click to Refresh)"));
}

void DizUzar::setPanelVisible(bool visible) {
    Module1& m = module1();
    if (visible) {
        cboMode_->show();
        view_->show();
    }
    chrome_.setSidePanelVisible(visible);
    m.webInfoVisible = visible;
    if (m.libraryObject) {
        // Both values are written on hiding as well as on showing; setUp reads the visibility back
        // at the next start.
        m.libraryObject->regWrite(m.userKey, QStringLiteral("DizUzar Last Width"),
                                  chrome_.sidePanel().widthTwips(), 4);
        m.libraryObject->regWrite(m.userKey, QStringLiteral("DizUzar Visible"), visible ? 1 : 0, 4);
    }
}

void DizUzar::toolbarButton(bool pressed) {
    setPanelVisible(pressed);
    if (!pressed) return;
    QString page = shownAddress_;
    // With a valid address nothing is navigated, and the page already in the view just reappears.
    if (!isValidPageUrl(page, 0, module1().blankPage)) {
        setTitle(Rules::kDefaultTitle);
        setSubtitle(Rules::kDefaultSubtitle);
        setMode(Rules::StartPage);
    }
}

// Moves the list without loading a page, for callers that show the page themselves or only need
// the list to match. The flag is plainly reset to false, so calls must not be nested inside
// another muted section.
void DizUzar::setMode(int index) {
    changingList_ = true;
    cboMode_->setCurrentIndex(index);
    changingList_ = false;
}

void DizUzar::activateMode(int mode) {
    if (mode < Rules::BookmarksMode || mode > Rules::CompareMode) return;
    // Choosing the shown mode again reloads it (and shows a hidden panel).
    if (cboMode_->currentIndex() == mode) setMode(-1);
    cboMode_->setCurrentIndex(mode);
}

void DizUzar::cboMode_Click(int index) {
    if (changingList_) return;
    switch (index) {
        case Rules::StartPage:
            showPage(Rules::kDefaultTitle, Rules::kDefaultSubtitle, QString(), QString());
            break;
        case Rules::BookmarksMode:
            showBookmarks();
            break;
        case Rules::HistoryMode:
            showHistory();
            break;
        case Rules::InstructionsMode:
            showInstructions();
            break;
        case Rules::CompareMode:
            showCompare();
            break;
        // Covers -1, the list without a selection.
        default:
            break;
    }
}

void DizUzar::showBookmarks() {
    Module1& m = module1();
    if (!m.libraryObject) return;
    QString page;
    BookmarksPage::Status status = BookmarksPage::Status::Written;
    {
        Hourglass busy;
        BookmarkList& list = bookmarkList();
        if (list.defaultBookmarkFile.isEmpty()) list.defaultBookmarkFile = m.defaultBookmarkFile;
        if (list.currentBookmarkFile.isEmpty()) {
            BookmarkLoader(*m.libraryObject, m.appPath)
                .twLoadBookmarks(list, BookmarkLoadMode::LoadDefault, QString());
        }
        page = BookmarksPage::buildBookmarksPage(list.records, *m.libraryObject, m.appPath,
                                                 QString(), &status);
    }
    if (status == BookmarksPage::Status::EmptyList) {
        Dialogs::instance().messageBox(BookmarksPage::emptyListMessage(),
                                       tw::platform::vbInformation, kTitle, &window_.mainWindow());
    }
    if (!page.isEmpty()) {
        showPage(QStringLiteral("BookMarks"),
                 QStringLiteral("Bookmarks for: ") + m.libraryObject->UserName(),
                 QUrl::fromLocalFile(page).toString(), QStringLiteral("normal"));
    } else if (chrome_.sidePanelVisible()) {
        setMode(Rules::StartPage);
    }
}

void DizUzar::showHistory() {
    Module1& m = module1();
    if (chrome_.theater()) {
        if (!resizable_) {
            Dialogs::instance().messageBox(
                QStringLiteral("History is not available in Theater mode."),
                tw::platform::vbInformation, kTitle, &window_.mainWindow());
        }
        return;
    }
    QString page;
    {
        Hourglass busy;
        page = generateHistoryPage(m.historyFile, m.appPath,
                                   m.libraryObject ? m.libraryObject->UserName() : QString());
    }
    if (page.isEmpty()) {
        Dialogs::instance().messageBox(
            QStringLiteral("An error has occurred while creating the History file.") + m.lineBreak +
                QStringLiteral("User History is not available right now."),
            tw::platform::vbExclamation, kErrorTitle, &window_.mainWindow());
        if (chrome_.sidePanelVisible())
            showPage(Rules::kDefaultTitle, Rules::kDefaultSubtitle, QString(), QString());
        showsHistory_ = false;
        return;
    }
    setMode(Rules::HistoryMode);
    showPage(QStringLiteral("History"), QStringLiteral("Tidewake History File"),
             QUrl::fromLocalFile(page).toString(), QString());
    showsHistory_ = true;
}

void DizUzar::showInstructions() {
    const Module1& m = module1();
    // The product server as the program knows it, port included.
    const QUrl site(m.mainSiteUrl);
    QString host = site.host();
    if (site.port() != -1) host += QLatin1Char(':') + QString::number(site.port());
    showPage(Rules::kDefaultTitle, QStringLiteral("Online Info"),
             Rules::infoPageAddress(host, window_.currentAddress()), QStringLiteral("small"));
}

void DizUzar::showCompare() {
    const QString answer =
        Dialogs::instance()
            .inputBox(QStringLiteral("Please enter the URL for the page or folder of the second "
                                     "browser"),
                      QStringLiteral("Compare to URL?"), QString(), &window_.mainWindow())
            .trimmed();
    if (answer.isEmpty()) return;
    showPage(QStringLiteral("Compare"), answer, answer, QStringLiteral("half"));
}

void DizUzar::view_BeforeNavigate2(const QString& address, bool& cancel) {
    if (isInternalCommand(address)) {
        // The view raises a command only when a trusted source started it.
        cancel = true;
        const QString command = QUrl::fromPercentEncoding(address.toUtf8());
        QTimer::singleShot(0, &window_.mainWindow(),
                           [this, command] { runInternalCommand(command, window_); });
        return;
    }
    // Only the user's own click leaves the panel: its redirects, its own loads and what its
    // pages' scripts and forms ask for stay in it (a form's data would not survive the move).
    if (!view_->navigation().clickedByUser() || Rules::sameAddress(address, shownAddress_)) return;
    cancel = true;
    QTimer::singleShot(0, &window_.mainWindow(), [this, address] { window_.navigate(address); });
}

void DizUzar::showErrorReference(const QString& address) {
    restoreAfterError_ = chrome_.sidePanelVisible() ? 1 + cboMode_->currentIndex() : -1;
    setMode(-1);
    // Under the failed address the panel's default page, whose links lead to its modes.
    showPage(QStringLiteral("Error:Ref.:"), address, QString(), QStringLiteral("normal"));
}

void DizUzar::restoreAfterError(const QString& address) {
    const int restore = std::exchange(restoreAfterError_, 0);
    if (restore == 0 || !chrome_.sidePanelVisible() || address == module1().blankPage) return;
    const int index = restore < 0 ? Rules::StartPage : restore - 1;
    // After the engine has let go of the navigation: a mode may ask the user first.
    QTimer::singleShot(0, this, [this, index] {
        setMode(-1);
        cboMode_->setCurrentIndex(index);
    });
}

void DizUzar::view_StatusTextChange(const QString& text) {
    QString shown = text;
    if (isInternalCommand(text)) {
        shown = Rules::hoverText(QUrl::fromPercentEncoding(text.toUtf8()));
    }
    if (shown.isEmpty() || shown.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0)
        shown = kAppCaption;
    followBusy();
    window_.setStatusPanelText(2, shown);
}

void DizUzar::followBusy() { window_.runBusyAnimation(view_->Busy()); }

void DizUzar::resizeEvent(QResizeEvent* event) {
    // The header is in no layout, so its width has to follow the panel by hand.
    header_->setGeometry(0, 0, width(), header_->height());
    QWidget::resizeEvent(event);
}

// A press sinks the title and hides the subtitle; the release undoes both and reloads the page.
// The event is still passed on, so the label handles it as usual.
bool DizUzar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTitle_) {
        if (event->type() == QEvent::MouseButtonPress) {
            lblTitle_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            lblSubtitle_->hide();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            lblTitle_->setFrameStyle(QFrame::NoFrame);
            lblSubtitle_->show();
            view_->Refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tw::browser
