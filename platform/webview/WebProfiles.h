#pragma once
// One persistent web profile per browser profile, so cookies and cache survive restarts
// and profiles do not see each other's.
#include <QString>

class QWebEngineProfile;

namespace tw::platform {

class WebProfiles {
public:
    // The process-wide web profile of the named browser profile; created on first use.
    static QWebEngineProfile* profileFor(const QString& profileName);
    // Folder name for a profile: every character that could change the path is encoded.
    static QString storageName(const QString& profileName);
};

}  // namespace tw::platform
