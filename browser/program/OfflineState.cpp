/*
 * Keeps the stored offline switch and the web views of this process in step. A change is stored,
 * applied to the live views and then broadcast; follow() reads the stored value back and applies
 * it in the same way.
 */
#include "browser/program/OfflineState.h"

#include <QList>
#include <QPointer>
#include <QString>

#include "browser/program/Module1.h"
#include "browser/program/WindowMessages.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cBrowser;

namespace {

// Guarded pointers, not owners: a destroyed view turns null here and is dropped before the next
// pass over the list.
QList<QPointer<cBrowser>>& liveViews() {
    static QList<QPointer<cBrowser>> views;
    return views;
}

void applyToViews(bool offline) {
    QList<QPointer<cBrowser>>& views = liveViews();
    views.removeIf([](const QPointer<cBrowser>& view) { return !view; });
    for (const QPointer<cBrowser>& view : views) view->setOffline(offline);
}

}  // namespace

bool OfflineState::isOffline() {
    TidewakeL* library = module1().libraryObject;
    return library && library->IsGlobalOffline();
}

void OfflineState::setOffline(bool offline) {
    if (TidewakeL* library = module1().libraryObject) {
        // Where the library reads the state (IsGlobalOffline): a number, not under the
        // vendor key.
        library->regWrite(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet "
                                         "Settings"),
                          QStringLiteral("GlobalUserOffline"), offline ? 1 : 0, 4, false,
                          tw30plus::HKEY_CURRENT_USER);
    }
    applyToViews(offline);
    // Sent last, so that whoever reads the stored switch on this message finds the new value.
    WindowMessages::broadcastGeneral(WindowMessages::kOfflineChanged);
}

void OfflineState::follow() { applyToViews(isOffline()); }

void OfflineState::add(cBrowser& view) {
    view.setOffline(isOffline());
    liveViews().append(&view);
}

}  // namespace tw::browser
