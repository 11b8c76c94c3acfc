#pragma once
// What pages may use (location, notifications, camera, microphone, the screen, the mouse
// pointer): the user is asked once per site through the dialogs service, and the answer is
// kept by the program for that site. Without an answer the page gets nothing.
#include <QString>
#include <functional>
#include <optional>

class QWebEnginePage;

namespace tw::platform {

class SitePermissions {
public:
    struct Store {
        // The kept answer for a site ("host" or "host:port") and a permission word.
        std::function<std::optional<bool>(const QString& site, const QString& permission)> read;
        std::function<void(const QString& site, const QString& permission, bool allowed)> write;
    };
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
