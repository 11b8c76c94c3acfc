#include "browser/app/WindowDelivery.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include "browser/app/frmBrowser.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarksMenu.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/links/LinksBar.h"
#include "browser/program/EventProbe.h"
#include "browser/program/Module1.h"
#include "browser/program/OfflineState.h"
#include "browser/program/SettingsValue.h"
#include "browser/program/WindowMessages.h"
#include "browser/window/WindowChrome.h"
#include "platform/bus/BusMessage.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::BusMessage;

namespace {

QList<QPointer<frmBrowser>>& subscribed() {
    static QList<QPointer<frmBrowser>> list;
    return list;
}

QList<QPointer<frmBrowser>> attachedWindows() {
    QList<QPointer<frmBrowser>> list;
    for (const QPointer<frmBrowser>& w : subscribed()) {
        if (w) list.append(w);
    }
    return list;
}

// Another process's options dialog stored new values in the profile; this process takes
// them from there, since nothing but the message travels.
void rereadBrowsingOptions() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib || m.userKey.isEmpty()) return;
    m.useAutoUpdate = switchOn(lib->regRead(m.userKey, QStringLiteral("Use AutoUpdate")));
    m.useHeadlines = switchOn(lib->regRead(m.userKey, QStringLiteral("Use Headlines")));
    m.allowPopups = switchOn(lib->regRead(m.userKey, QStringLiteral("Allow Popups")));
    m.downloadCtrl =
        integerValue(lib->regRead(m.userKey, QStringLiteral("Download Ctrl"))).value_or(-1);
    m.hostInfo = integerValue(lib->regRead(m.userKey, QStringLiteral("Host Info"))).value_or(128);
}

void applyBrowsingOptions(frmBrowser* window) {
    const Module1& m = module1();
    for (tw::platform::cBrowser* web : window->webViews()) {
        web->setDownloadCtrl(m.downloadCtrl);
        web->setHostInfo(m.hostInfo);
    }
    recordEvent(QStringLiteral("options-applied"),
                QStringLiteral("%1 %2").arg(m.downloadCtrl).arg(m.hostInfo));
}

void handleGeneral(int command, bool fromOtherProcess) {
    const QList<QPointer<frmBrowser>> targets = attachedWindows();
    switch (command) {
        case WindowMessages::kCloseAll:
            // The sender of "Exit All" closes its own windows itself, in order.
            if (WindowMessages::exitAllFlag()) return;
            for (const QPointer<frmBrowser>& w : targets) {
                if (w) w->close();
            }
            return;
        case WindowMessages::kMinimizeAll:
            for (const QPointer<frmBrowser>& w : targets) {
                if (!w) continue;
                w->showMinimized();
                recordEvent(QStringLiteral("minimized"));
            }
            return;
        case WindowMessages::kApplyOptions:
            if (fromOtherProcess) rereadBrowsingOptions();
            for (const QPointer<frmBrowser>& w : targets) {
                if (w) applyBrowsingOptions(w);
            }
            return;
        case WindowMessages::kOfflineChanged:
            // The sender's own views took the switch already.
            if (fromOtherProcess) OfflineState::follow();
            return;
        default:
            return;
    }
}

// What every attached window of this process does on a message.
void deliver(BusMessage message, int command, bool fromOtherProcess) {
    switch (message) {
        case BusMessage::Bookmarks:
            // The sender saved the file before telling; the process's one list is read from
            // it once, then every window shows it.
            if (fromOtherProcess) BookmarksMenu::rereadList();
            for (const QPointer<frmBrowser>& w : attachedWindows()) {
                if (!w) continue;
                if (w->bookmarksMenu()) w->bookmarksMenu()->rebuild();
                recordEvent(QStringLiteral("bookmarks-changed"),
                            QString::number(bookmarkList().count()));
            }
            frmBmkEdit::listChanged();
            return;
        case BusMessage::Links:
            // Every receiver reads the file again; none writes its own list back, so a
            // window whose list is out of date never overwrites a newer file.
            for (const QPointer<frmBrowser>& w : attachedWindows()) {
                if (!w) continue;
                w->reloadLinksBar();
                QStringList names;
                if (w->chrome()) {
                    for (const LinkRecord& link : w->chrome()->linksBar().linksFromBar())
                        names << link.name;
                }
                recordEvent(QStringLiteral("links-reloaded"), names.join(QLatin1Char('|')));
            }
            return;
        case BusMessage::History:
            for (const QPointer<frmBrowser>& w : attachedWindows()) {
                if (!w) continue;
                w->historyChanged();
                recordEvent(QStringLiteral("history-changed"));
            }
            return;
        case BusMessage::General:
            handleGeneral(command, fromOtherProcess);
            return;
    }
}

}  // namespace

void WindowDelivery::subscribe(frmBrowser* window) {
    if (!window) return;
    WindowMessages::setDelivery(deliver);
    WindowMessages::listen();
    if (isSubscribed(window)) return;
    subscribed().append(window);
}

void WindowDelivery::unsubscribe(frmBrowser* window) {
    subscribed().removeIf([window](const QPointer<frmBrowser>& w) { return !w || w == window; });
}

bool WindowDelivery::isSubscribed(const frmBrowser* window) {
    for (const QPointer<frmBrowser>& w : subscribed()) {
        if (w && w == window) return true;
    }
    return false;
}

}  // namespace tw::browser
