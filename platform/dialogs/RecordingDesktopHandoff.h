#pragma once
// Test double of the desktop hand-over: records every address and starts nothing.
#include <QList>
#include <QUrl>

#include "platform/dialogs/DesktopHandoff.h"

namespace tw::platform {

class TW_DIALOGS_EXPORT RecordingDesktopHandoff : public DesktopHandoff {
public:
    // Installs itself as the service for its lifetime.
    RecordingDesktopHandoff();
    ~RecordingDesktopHandoff() override;

    // What openUrl answers: whether the desktop "took" the address.
    bool accept = true;

    const QList<QUrl>& opened() const { return opened_; }

    bool openUrl(const QUrl& url) override;

private:
    QList<QUrl> opened_;
};

}  // namespace tw::platform
