/*
 * Answers a page's requests for features such as the camera or location. Each request is reduced
 * to a site and a kind; an answer kept in the store settles it, otherwise the user is asked and
 * the answer is written back. The store is shared by the whole process and looked up at each
 * request, so replacing it also affects pages already watched.
 */
#include "platform/webview/SitePermissions.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
// Created on first use. Until setStore supplies the read and write functions, nothing is
// remembered and every request asks.
SitePermissions::Store& store() {
    static SitePermissions::Store kept;
    return kept;
}

// A site as its permissions are kept: the host, with the port when it is not the default.
QString siteOf(const QUrl& origin) {
    const QString host = origin.host().toLower();
    const int fallback = origin.scheme() == QLatin1String("https") ? 443 : 80;
    const int port = origin.port(fallback);
    return port == fallback ? host : host + QLatin1Char(':') + QString::number(port);
}
}  // namespace

void SitePermissions::setStore(Store kept) { store() = std::move(kept); }

// word is the key an answer is kept under, so changing one loses the answers already stored for
// it; wants completes the sentence in the question. Camera, microphone and both together are three
// separate keys, so an answer for one does not serve another.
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
            // Screen capture with and without sound share one key, so one answer covers both.
            return {QStringLiteral("screen"), QStringLiteral("see your screen")};
        case QWebEnginePage::MouseLock:
            return {QStringLiteral("mouse lock"),
                    QStringLiteral("hold and hide the mouse pointer")};
        default:
            // An empty word marks a feature not handled here; watch denies it without asking.
            return {};
    }
}

void SitePermissions::watch(QWebEnginePage* page) {
    QObject::connect(
        page, &QWebEnginePage::featurePermissionRequested, page,
        [page](const QUrl& origin, QWebEnginePage::Feature feature) {
            const Kind kind = kindOf(feature);
            const QString site = siteOf(origin);
            bool allowed = false;
            if (!kind.word.isEmpty() && !site.isEmpty()) {
                // Three states are needed: a kept yes, a kept no, and no answer yet. Only the last
                // leads to a question, so a site once refused is not asked about again.
                std::optional<bool> kept;
                if (store().read) kept = store().read(site, kind.word);
                if (kept) {
                    allowed = *kept;
                } else {
                    // The page may be gone when the answer comes; it then gets nothing.
                    QPointer<QWebEnginePage> alive(page);
                    QWidget* parent = qobject_cast<QWidget*>(page->parent());
                    // No is the default button, and any result but Yes counts as a refusal, which
                    // is kept just like a consent.
                    allowed =
                        Dialogs::instance().messageBox(
                            site + QStringLiteral(" wants to ") + kind.wants +
                                QStringLiteral(".\n\nAllow it? Tidewake keeps your "
                                               "answer for this site."),
                            vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Tidewake III"),
                            parent ? parent->window() : nullptr) == vbYes;
                    // This check must come before the page is used again, as the box runs an event
                    // loop in which the page can be deleted. An answer given after that is not
                    // stored either.
                    if (!alive) return;
                    if (store().write) store().write(site, kind.word, allowed);
                }
            }
            // Every request of a living page ends here, including those refused unasked, so none
            // is left waiting for an answer.
            page->setFeaturePermission(origin, feature,
                                       allowed ? QWebEnginePage::PermissionGrantedByUser
                                               : QWebEnginePage::PermissionDeniedByUser);
        });
}

}  // namespace tw::platform
