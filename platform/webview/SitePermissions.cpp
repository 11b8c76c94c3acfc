/*
 * Decides whether a page may use a device or feature it asks for. A request is turned into a
 * permission word and an origin key, and the two together look up a kept answer; only when there
 * is none is the user asked, and the reply is stored under the same pair. The store is one for the
 * whole process, so an answer given in one view holds in the others. A request that yields no word
 * or no key is refused without a question.
 */
#include "platform/webview/SitePermissions.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
// Starts with both functions empty, so callers test each before calling it.
SitePermissions::Store& store() {
    static SitePermissions::Store kept;
    return kept;
}
}  // namespace

QString SitePermissions::originKey(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    const QString host = address.host(QUrl::FullyEncoded).toLower();
    const int fallback = scheme == QLatin1String("https")  ? 443
                         : scheme == QLatin1String("http") ? 80
                                                           : -1;
    const int port = address.port(fallback);
    // Schemes other than http and https have no default here, so without a written port they end
    // with -1 and get no key.
    if (host.isEmpty() || port < 0) return QString();
    const QString shownHost =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return scheme + QStringLiteral("://") + shownHost + QLatin1Char(':') + QString::number(port);
}

void SitePermissions::setStore(Store kept) { store() = std::move(kept); }

// `word` is the storage key and must stay stable, while `wants` only completes the sentence "...
// wants to ...". Camera and microphone together have a word of their own, so an answer for one
// device alone does not settle a request for both.
SitePermissions::Kind SitePermissions::kindOf(int feature) {
    switch (feature) {
        case QWebEnginePage::Geolocation:
            return {QStringLiteral("geolocation"), QStringLiteral("know your location")};
        case QWebEnginePage::Notifications:
            return {QStringLiteral("notifications"), QStringLiteral("show notifications")};
        case QWebEnginePage::MediaAudioCapture:
            return {QStringLiteral("microphone"), QStringLiteral("use your microphone")};
        case QWebEnginePage::MediaVideoCapture:
            return {QStringLiteral("camera"), QStringLiteral("use your camera")};
        case QWebEnginePage::MediaAudioVideoCapture:
            return {QStringLiteral("camera and microphone"),
                    QStringLiteral("use your camera and microphone")};
        case QWebEnginePage::DesktopVideoCapture:
        case QWebEnginePage::DesktopAudioVideoCapture:
            return {QStringLiteral("screen"), QStringLiteral("see your screen")};
        case QWebEnginePage::MouseLock:
            return {QStringLiteral("mouse lock"),
                    QStringLiteral("hold and hide the mouse pointer")};
        default:
            return {};
    }
}

void SitePermissions::watch(QWebEnginePage* page) {
    QObject::connect(
        page, &QWebEnginePage::featurePermissionRequested, page,
        [page](const QUrl& origin, QWebEnginePage::Feature feature) {
            const Kind kind = kindOf(feature);
            const QString key = originKey(origin);
            // Stays false unless a kept answer or a Yes changes it, so whatever falls through is
            // refused.
            bool allowed = false;
            if (!kind.word.isEmpty() && !key.isEmpty()) {
                std::optional<bool> kept;
                // An empty optional means never answered; a kept false is an answer too and
                // refuses without asking again.
                if (store().read) kept = store().read(key, kind.word);
                if (kept) {
                    allowed = *kept;
                } else {
                    // The page may be gone when the answer comes; it then gets nothing.
                    QPointer<QWebEnginePage> alive(page);
                    QWidget* parent = qobject_cast<QWidget*>(page->parent());
                    // No is the default button, and any result but Yes counts as a refusal, which
                    // is kept like a Yes.
                    allowed =
                        Dialogs::instance().messageBox(
                            key + QStringLiteral(" wants to ") + kind.wants +
                                QStringLiteral(".\n\nAllow it? Tidewake keeps your "
                                               "answer for this address."),
                            vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Tidewake III"),
                            parent ? parent->window() : nullptr) == vbYes;
                    // The pointer had to be taken before the dialog, since `page` itself cannot
                    // tell that it was deleted. Leaving here also skips the store.
                    if (!alive) return;
                    if (store().write) store().write(key, kind.word, allowed);
                }
            }
            // The engine finds the waiting request by origin and feature, so it gets back the
            // origin it passed, not the key.
            page->setFeaturePermission(origin, feature,
                                       allowed ? QWebEnginePage::PermissionGrantedByUser
                                               : QWebEnginePage::PermissionDeniedByUser);
        });
}

}  // namespace tw::platform
