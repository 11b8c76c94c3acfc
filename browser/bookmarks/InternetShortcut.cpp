/*
 * Gets the address out of a favourite's .url file, asking for the second key only when the first
 * gives nothing, and supplies the message for a failed load.
 */
#include "browser/bookmarks/InternetShortcut.h"

#include "platform/text/PrivateProfile.h"

namespace tw::browser {

QString InternetShortcut::readInternetShortcut(const QString& path) {
    const tw::platform::PrivateProfile file(path);
    // Addresses are not cut: a long one would lead somewhere else.
    QString url = file.GetPrivateProfileString(QStringLiteral("DEFAULT"), QStringLiteral("BASEURL"),
                                               nullptr, -1);
    if (url.isEmpty()) {
        url = file.GetPrivateProfileString(QStringLiteral("InternetShortcut"),
                                           QStringLiteral("URL"), nullptr, -1);
    }
    // The cut at the first NUL comes before trimming, so blanks just in front of it go too.
    const qsizetype nul = url.indexOf(QChar(0));
    if (nul >= 0) url.truncate(nul);
    return url.trimmed();
}

QString InternetShortcut::loadFailedMessage() {
    return QStringLiteral(
        "An error occurred while attempting to load this\nIE Bookmark. It will not be navigated "
        "to.");
}

}  // namespace tw::browser
