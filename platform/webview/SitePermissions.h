#pragma once
// What pages may use (location, notifications, camera, microphone, the screen, the mouse
// pointer): the user is asked once per origin (scheme, host and port) through the dialogs
// service, and the answer is kept by the program for that origin alone: an answer given to
// an https site never holds for the same host over plain http, which anyone on the way can
// forge. Without an answer the page gets nothing.
#include <QString>
#include <functional>
#include <optional>

class QUrl;
class QWebEnginePage;

namespace tw::platform {

class SitePermissions {
public:
    struct Store {
        // The kept answer for an origin (`originKey`) and a permission word.
        std::function<std::optional<bool>(const QString& origin, const QString& permission)> read;
        std::function<void(const QString& origin, const QString& permission, bool allowed)> write;
    };
    // "scheme://host:port" of an address, always with the port (the scheme's own when the
    // address has none); empty for an address without a host or a port, which gets nothing.
    static QString originKey(const QUrl& address);
    // Where answers are kept for every view of the process; without one, nothing is kept.
    static void setStore(Store store);
    // Answers the permission requests of `page` for the rest of its life.
    static void watch(QWebEnginePage* page);

    // The stored word and the question's words for an engine feature; empty for one this
    // program does not know (always refused).
    struct Kind {
        QString word;
        QString wants;
    };
    static Kind kindOf(int feature);
};

}  // namespace tw::platform
