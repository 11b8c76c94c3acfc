/*
 * Decides whether an address counts as a page and tidies the caller's string on the way. The
 * string can change even when the result is false, so callers that need the original must keep a
 * copy.
 */
#include "browser/core/PageUrl.h"

#include <QFileInfo>

namespace tw::browser {

bool isValidPageUrl(QString& address, int mode, const QString& blankPage) {
    address = address.trimmed();
    if (address.isEmpty()) return false;
    const QString lower = address.toLower();
    if (mode == 2 && lower.startsWith(QLatin1String("file://"))) {
        QString rest = address.mid(7);
        int skip = 0;
        while (skip < rest.size() && (rest[skip] == '/' || rest[skip] == '\\')) ++skip;
        // Local paths on this system are absolute: keep one leading separator.
        rest = QStringLiteral("/") + rest.mid(skip);
        if (QFileInfo(rest).isDir()) return false;
    }
    if (lower.startsWith(QLatin1String("res://"))) {
        if (mode == 1) {
            const int hash = address.indexOf('#');
            if (hash >= 0) address = address.mid(hash + 1);
            return false;
        }
        if (lower.contains(QLatin1String("shdoclc.dll"))) {
            if (mode == 0) address.clear();
            return false;
        }
    }
    if (lower == blankPage.toLower() || lower == QLatin1String("about:blank") ||
        lower == QLatin1String("http:///")) {
        if (mode == 0) address.clear();
        return false;
    }
    if (address.at(0).unicode() == 0) return false;
    // The text ends at the first character of code 1; that character and what follows it are
    // dropped.
    const int cut = address.indexOf(QChar(1));
    if (cut >= 0) address.truncate(cut);
    return true;
}

}  // namespace tw::browser
