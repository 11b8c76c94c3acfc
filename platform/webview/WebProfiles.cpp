/*
 * Keeps one on-disk web profile per browser profile name for the whole process, using the encoded
 * name as map key, engine storage name and folder name alike.
 */
#include "platform/webview/WebProfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>
#include <QWebEngineProfile>

#include "platform/webview/WebSchemes.h"

namespace tw::platform {

QString WebProfiles::storageName(const QString& profileName) {
    const QString name =
        profileName.trimmed().isEmpty() ? QStringLiteral("Default") : profileName.trimmed();
    // Dots and tildes are normally left alone, so they are named here: ".." becomes "%2E%2E" and
    // "a/b" becomes "a%2Fb".
    return QString::fromLatin1(
        QUrl::toPercentEncoding(name, QByteArray(), QByteArrayLiteral(".~")));
}

QWebEngineProfile* WebProfiles::profileFor(const QString& profileName) {
    static QHash<QString, QWebEngineProfile*> profiles;
    const QString key = storageName(profileName);
    // The key is made from the trimmed name, so "Work" and " Work " share a profile, as do an
    // empty name and "Default".
    if (QWebEngineProfile* existing = profiles.value(key)) return existing;

    auto* profile = new QWebEngineProfile(key, QCoreApplication::instance());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    profile->setPersistentStoragePath(data + "/halvorn/webdata/" + key);
    profile->setCachePath(cache + "/halvorn/webdata/" + key);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    WebSchemes::installHandlers(profile);
    profiles.insert(key, profile);
    return profile;
}

}  // namespace tw::platform
