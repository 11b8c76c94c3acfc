/*
 * Turns the signals of a window's main web view into changes to its toolbar, status panels,
 * caption, address box and history. connectView comes first, because the handlers read the view
 * through web1_. A navigation passes through web1_BeforeNavigate2, which prepares the window or
 * diverts an internal command, and then web1_NavigateComplete2, which records the page;
 * web1_NavigateError keeps the failed address. lastFailedUrl_ lasts until it is taken or another
 * page completes. openingNewWindow_ is set while a page's new window is being made and decides
 * whether a recorded visit refreshes this window's history display.
 */
#include "browser/app/PageEvents.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "browser/app/frmBrowser.h"
#include "browser/commands/CommandDispatcher.h"
#include "browser/commands/InternalCommand.h"
#include "browser/commands/WebViews.h"
#include "browser/history/History.h"
#include "browser/navigation/PageUrl.h"
#include "browser/navigation/UrlCanonical.h"
#include "browser/panels/DizUzar.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/EventProbe.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/OfflineState.h"
#include "browser/program/RuntimeError.h"
#include "browser/window/AddressBand.h"
#include "browser/window/StatusBar.h"
#include "browser/window/WindowChrome.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/desktop/UrlHandlerName.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cBrowser;
using tw::platform::Dialogs;

// As a QObject child of the window, this object is deleted with it. The window, status bar and
// band are borrowed references and must stay valid for as long as signals can arrive.
PageEvents::PageEvents(frmBrowser& window, StatusBar& status, AddressBand& band)
    : QObject(&window), window_(window), status_(status), band_(band) {}

QString PageEvents::takeLastFailedUrl() { return std::exchange(lastFailedUrl_, QString()); }

// The view is borrowed, not owned. Call this once per view: a second call would connect the same
// signals again and run each handler twice per event.
void PageEvents::connectView(cBrowser& view) {
    web1_ = &view;
    connect(web1_, &cBrowser::BeforeNavigate2, this, &PageEvents::web1_BeforeNavigate2);
    connect(web1_, &cBrowser::NavigateComplete2, this, &PageEvents::web1_NavigateComplete2);
    // Documents inside frames are passed over. The top-level one reports to afterFirstPage, the
    // same object that web1_NavigateComplete2 hands its history write to.
    connect(web1_, &cBrowser::DocumentComplete, this, [](const QString& address, bool topLevel) {
        if (!topLevel) return;
        recordStep("document-complete");
        recordEvent(QStringLiteral("document-complete"), address);
        module1().afterFirstPage.pageDone();
    });
    connect(web1_, &cBrowser::TitleChange, this, &PageEvents::web1_TitleChange);
    connect(web1_, &cBrowser::StatusTextChange, this, &PageEvents::web1_StatusTextChange);
    connect(web1_, &cBrowser::ProgressChange, this, &PageEvents::web1_ProgressChange);
    connect(web1_, &cBrowser::NewWindow2, this, &PageEvents::web1_NewWindow2);
    connect(web1_, &cBrowser::WindowClosing, this, &PageEvents::web1_WindowClosing);
    connect(web1_, &cBrowser::DownloadBegin, &status_, &StatusBar::showDownloadBegun);
    connect(web1_, &cBrowser::DownloadComplete, this, &PageEvents::web1_DownloadComplete);
    connect(web1_, &cBrowser::NavigateError, this, &PageEvents::web1_NavigateError);
    connect(web1_, &cBrowser::WindowSetRect, this, &PageEvents::web1_WindowSetRect);
    connect(web1_, &cBrowser::FeatureChange, this, &PageEvents::web1_FeatureChange);
    connect(web1_, &cBrowser::ExternalCommand, this, &PageEvents::web1_ExternalCommand);
    connect(web1_, &cBrowser::ExternalAddressRequested, this,
            &PageEvents::web1_ExternalAddressRequested);
    trustLikeMainView(*web1_);
}

void PageEvents::web1_TitleChange(const QString& title, const QString& address) {
    // Without an address the page cannot be classified, so caption and address box stay as they
    // are.
    if (address.isEmpty()) return;
    Module1& m = module1();
    QString shown =
        address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0 ? QString() : title;
    QString caption;
    // The empty check matters: every string starts with an empty one, so without it an unset
    // search address would make each page a search page.
    const bool isSearch =
        !m.searchSiteUrl.isEmpty() && address.startsWith(m.searchSiteUrl, Qt::CaseInsensitive);
    // The main site must match the whole address, the search site only its beginning. An address
    // that fits both counts as search.
    if (address.compare(m.mainSiteUrl, Qt::CaseInsensitive) == 0 && !isSearch) {
        caption =
            QStringLiteral("Tidewake Browser:  ''Hey, THis iS My --=Home Page=-- Welcome!'' ");
    } else if (isSearch) {
        caption = QStringLiteral("Tidewake Browser:  --=Search Engine=-- ");
    } else if (m.searchSiteUrl.isEmpty() ||
               shown.startsWith(QLatin1String("cannot find server"), Qt::CaseInsensitive)) {
        // An unset search address also leads here, so pages other than the main site then show the
        // plain program caption instead of their title.
        caption = kAppCaption;
    } else {
        // A page titled "News" gives "News - Tidewake Browser". The title of about:blank was
        // emptied above, so that page falls back to the program caption.
        caption = shown.isEmpty() ? kAppCaption : shown + QStringLiteral(" - Tidewake Browser");
    }
    window_.setWindowTitle(caption);
    // An error page keeps what the user asked for in the box, ready for a second try.
    band_.cboAddress()->setEditText(shownAddress(address));
}

void PageEvents::web1_ProgressChange(int progress, int maximum) {
    status_.showOnlineState();
    status_.showConnectionState();
    // Values below 1 do not move the bar forward. A progress of -1 marks the end: if the bar is
    // visible, the window comes to rest and the bar returns to 0.
    if (progress < 1 || maximum < 1) {
        if (progress == -1 && status_.progress()->isVisible()) {
            window_.atRest();
            status_.progress()->setValue(0);
        }
        return;
    }
    // The maximum goes first because QProgressBar ignores a value outside its current range. For
    // the same reason the value is capped: 120 of 100 becomes 100, and the full bar is then reset
    // to 0.
    status_.progress()->setMaximum(maximum);
    status_.progress()->setValue(std::min(progress, maximum));
    if (status_.progress()->value() >= maximum) status_.progress()->setValue(0);
}

void PageEvents::web1_NewWindow2(cBrowser*& newView, bool& cancel) {
    Module1& m = module1();
    // userNewWindow lets one window through although pop-ups are off. It is cleared on either
    // path, so the permission does not carry over to the next request.
    if (!m.allowPopups && !window_.userNewWindow) {
        cancel = true;
        window_.userNewWindow = false;
        return;
    }
    window_.userNewWindow = false;
    // Until the new window has its first page, this one does not take the focus back.
    openingNewWindow_ = true;
    auto* window = new frmBrowser();
    // A failed load must undo the flag here, since the handlers that would clear it are not
    // connected yet.
    if (!window->Form_Load()) {
        openingNewWindow_ = false;
        cancel = true;
        window->deleteLater();
        return;
    }
    // The handler has to disconnect itself, but its connection handle exists only after connect
    // returns. Both lambdas therefore share a holder that is filled in by the assignment.
    auto firstPage = std::make_shared<QMetaObject::Connection>();
    *firstPage = connect(window->web1(), &cBrowser::NavigateComplete2, this, [this, firstPage] {
        openingNewWindow_ = false;
        disconnect(*firstPage);
    });
    // A new window may also go before its first page (its address was a refused command).
    connect(window, &QObject::destroyed, this, [this, firstPage] {
        openingNewWindow_ = false;
        disconnect(*firstPage);
    });
    window->web1()->setRegisterAsBrowser(true);
    m.windowList.append(window->hWnd());
    // The caller receives the new window's view through this reference. The early returns leave it
    // untouched and set cancel instead.
    newView = window->web1();
}

void PageEvents::web1_WindowClosing(bool, bool& cancel) {
    // The view's own closing is refused in every case; the window is closed below through
    // QWidget::close instead. Answering No while a page loads leaves both window and loading as
    // they were.
    cancel = true;
    if (web1_->Busy()) {
        if (Dialogs::instance().messageBox(
                QStringLiteral("Are you sure you want to close the current window?"),
                tw::platform::vbYesNo | tw::platform::vbQuestion,
                QStringLiteral("Tidewake III")) != tw::platform::vbYes) {
            return;
        }
        web1_->Stop();
    }
    // The close waits for the event loop, so this handler has returned to the view before the
    // window goes. With the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, &window_, &QWidget::close);
}

void PageEvents::web1_BeforeNavigate2(const QString& address, bool& cancel) {
    if (window_.isLoading()) return;
    try {
        Module1& m = module1();
        if (!address.toLower().startsWith(QLatin1String("view-source:"))) window_.goingTo();
        if (m.libraryObject) {
            OfflineState::follow();
            // Yes goes online for good, in every view, until the user switches back.
            if (web1_->Offline() && m.libraryObject->ConnectCheck())
                OfflineState::setOffline(false);
        }
        status_.pauseHeadlines();
        // This text is provisional: web1_DownloadComplete later replaces it with the secure mark
        // or hides the panel, going by the window's current address.
        if (address.startsWith(QLatin1String("https"), Qt::CaseInsensitive)) {
            status_.panel(4)->setText(QStringLiteral("Entering secure server..."));
            status_.panel(4)->show();
        } else {
            status_.panel(4)->clear();
            status_.panel(4)->hide();
        }
        if (isInternalCommand(address)) {
            // The web view raises a command only when the user, the program or a trusted page
            // started it.
            cancel = true;
            // Percent escapes are decoded before the command runs, so "%20" arrives as a space.
            // The lambda holds its own copy of the text because it outlives this call.
            const QString command = QUrl::fromPercentEncoding(address.toUtf8());
            // Carried out after the engine has let go of the navigation.
            QTimer::singleShot(
                0, &window_, [&window = window_, command] { runInternalCommand(command, window); });
            // Leaving here keeps the Stop, Print and Translate! buttons and the error panel as
            // they were, since no page is being loaded.
            return;
        }
        window_.tbrMain()->setEnabled(QStringLiteral("Stop"), true);
        QString page = address;
        const bool isPage = isValidPageUrl(page, 0, m.blankPage);
        window_.tbrMain()->setEnabled(QStringLiteral("Print"), isPage);
        window_.tbrMain()->setEnabled(QStringLiteral("Translate!"), isPage);
        // The view's own page for a failure belongs to the error, not to a new navigation.
        if (window_.dizUzar() && !web1_->navigation().errorPage)
            window_.dizUzar()->restoreAfterError(address);
    } catch (const std::exception& e) {
        // Exceptions end here instead of passing through Qt's signal delivery. The queued command
        // runs later and is not covered by this try block.
        reportError(QStringLiteral("0037"), RuntimeError::from(e));
    }
}

void PageEvents::web1_NavigateComplete2(const QString& rawAddress) {
    if (window_.isLoading()) return;
    Module1& m = module1();
    if (!window_.isVisible()) {
        window_.show();
        window_.raise();
        recordEvent(QStringLiteral("window-shown"));
    }
    window_.atRest();
    status_.resumeHeadlines();
    window_.tbrMain()->setEnabled(QStringLiteral("Stop"), false);
    status_.panel(2)->setText(kAppCaption);
    QString address = rawAddress;
    // With no address there is nothing to record, but the steps above have already shown the
    // window and ended its loading state.
    if (address.isEmpty()) return;
    // Reload goes back to a failed address only while its error page is the page on show.
    if (!isLibraryErrorPage(address)) lastFailedUrl_.clear();
    QString title = web1_->LocationName();
    // The title falls back in steps: the view's name, then the file name if that is blank, then
    // the address itself.
    if (title.trimmed().isEmpty()) title = web1_->locationFileName();
    if (title.isEmpty()) title = address;
    if (title.startsWith(QLatin1String("cannot find server"), Qt::CaseInsensitive))
        title = address + " - " + title;
    // Blank pages stop here and enter neither the recent addresses nor the back and forward lists
    // nor the history.
    if (address.compare(m.blankPage, Qt::CaseInsensitive) == 0 ||
        address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        return;
    }
    address = canonicalUrl(address);
    window_.addRecentAddress(address, title);
    isValidPageUrl(address, 1, m.blankPage);
    window_.updateBackForward(address, title);
    // The library's own pages (start page, error pages) are no visits.
    const QString visited = web1_->LocationUrl();
    if (!visited.startsWith(QLatin1String("res:"), Qt::CaseInsensitive)) {
        // The process's first visit reads the whole history for its index: not before the
        // first page is up. A side panel that shows the history then shows the visit too.
        m.afterFirstPage.run([file = m.historyFile, visited, title, blank = m.blankPage,
                              window = QPointer<frmBrowser>(&window_),
                              refresh = !openingNewWindow_] {
            // The entry is written even when refresh is false; only the notice to the window is
            // skipped. refresh keeps its value from when the work was handed over, and the
            // QPointer turns null if the window is gone by then.
            if (addHistoryEntry(file, visited, title, blank) && refresh && window)
                window->historyChanged();
        });
    }
    // This is emitted for "res:" pages too, and does not wait for the history write.
    emit window_.pageRecorded(visited, title);
}

void PageEvents::web1_StatusTextChange(const QString& text) {
    QString shown = text;
    if (text.isEmpty() || text.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0)
        shown = kAppCaption;
    // An internal command is shown as a fixed decoration instead of its raw text.
    if (isInternalCommand(text)) shown = QStringLiteral("Tidewake ::: : : :  : . . .    .");
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("file://"))) {
        status_.pauseHeadlines();
    } else {
        status_.resumeHeadlines();
    }
    status_.panel(2)->setText(shown);
    status_.panel(2)->setToolTip(shown);
}

void PageEvents::web1_DownloadComplete() {
    band_.setAddressLabel(QStringLiteral("Location:"));
    if (window_.currentAddress().startsWith(QLatin1String("https"), Qt::CaseInsensitive)) {
        status_.panel(4)->setText(QStringLiteral(">>Secure<<"));
        status_.panel(4)->show();
    } else {
        status_.panel(4)->hide();
    }
    status_.panel(2)->show();
}

void PageEvents::web1_NavigateError(const QString& address, const QString&, int) {
    if (window_.isLoading()) return;
    lastFailedUrl_ = address;
    if (window_.dizUzar()) window_.dizUzar()->showErrorReference(address);
    window_.atRest();
}

void PageEvents::web1_WindowSetRect(int left, int top, int width, int height) {
    if (window_.chrome()) window_.chrome()->windowSetRect(left, top, width, height);
}

void PageEvents::web1_FeatureChange(int kind, bool value) {
    try {
        if (window_.chrome()) window_.chrome()->featureChange(kind, value);
        if (window_.dizUzar() && kind == cBrowser::featResizable)
            window_.dizUzar()->setResizable(value);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("003D"), RuntimeError::from(e));
    }
}

void PageEvents::web1_ExternalAddressRequested(const QString& address, bool& allow) {
    const QString scheme = QUrl(address).scheme();
    const QString program = tw::platform::UrlHandlerName::forScheme(scheme);
    // Nothing on this desktop opens it: there is nothing to ask.
    if (program.isEmpty()) return;
    // The cut affects only the question: an address of 250 characters is shown as its first 200
    // plus "...".
    const QString shown =
        address.size() > 200 ? address.left(200) + QStringLiteral("...") : address;
    allow = Dialogs::instance().messageBox(
                QStringLiteral("This page wants to open the following address with ") + program +
                    ':' + module1().lineBreak + module1().lineBreak + shown + module1().lineBreak +
                    module1().lineBreak + QStringLiteral("Continue?"),
                tw::platform::vbYesNo | tw::platform::vbQuestion,
                QStringLiteral("Tidewake III")) == tw::platform::vbYes;
}

void PageEvents::web1_ExternalCommand(const QString& command, const QString& argument1,
                                      const QString& argument2) {
    // The page's own words: the address first, then the title.
    if (command == QLatin1String("addbookmark")) window_.addToBookmarks(argument1, argument2);
}

}  // namespace tw::browser
