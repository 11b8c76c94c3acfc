#pragma once
// The engine's downloads of every web view, handed to the program.
#include <QObject>

class QWebEngineProfile;
class QWidget;

namespace tw::platform {

class WebDownload;

// Hands every download of the watched profiles to the program, with the window it came from.
class WebDownloads : public QObject {
    Q_OBJECT
public:
    static WebDownloads& instance();
    // Once per profile; later calls do nothing.
    static void watch(QWebEngineProfile* profile);

signals:
    // A handler that wants it calls accept() before returning; otherwise it is dropped.
    void requested(tw::platform::WebDownload* download, QWidget* window);
};

}  // namespace tw::platform
