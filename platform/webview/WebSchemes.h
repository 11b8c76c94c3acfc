#pragma once
// The browser's own URL schemes: "res" serves the library's pages and pictures,
// "tic" carries internal commands (it never loads anything).
#include <QByteArray>

class QWebEngineProfile;

namespace tw::platform {

class WebSchemes {
public:
    // Must run before the application object exists.
    static void registerSchemes();
    // Installs the scheme handlers on a profile (once per profile).
    static void installHandlers(QWebEngineProfile* profile);

    static const QByteArray resScheme;
    static const QByteArray ticScheme;
};

}  // namespace tw::platform
