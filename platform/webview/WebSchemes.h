#pragma once
// The browser's own URL schemes: "res" serves the library's pages and pictures,
// "tic" and its longer forms carry internal commands (they never load anything).
#include <QByteArray>

class QWebEngineProfile;

namespace tw::platform {

class WebSchemes {
public:
    // Must run before the application object exists.
    static void registerSchemes();
    // Installs the scheme handlers on a profile (once per profile).
    static void installHandlers(QWebEngineProfile* profile);

    // True for "tic" and the longer command schemes ("ticwebinfo", "ticsurfto", ...).
    static bool isCommandScheme(const QString& scheme);

    static const QByteArray resScheme;
    static const QByteArray ticScheme;
};

}  // namespace tw::platform
