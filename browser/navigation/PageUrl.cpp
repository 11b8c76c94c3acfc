#include "browser/navigation/PageUrl.h"

#include <QFileInfo>
#include <QStringList>

namespace tw::browser {

namespace {

// The pages the web view puts in place of a page that could not be shown.
const QStringList kErrorPages{QStringLiteral("certerr.htm"),  QStringLiteral("dnserror.htm"),
                              QStringLiteral("framerr.htm"),  QStringLiteral("http_403.htm"),
                              QStringLiteral("http_404.htm"), QStringLiteral("http_500.htm"),
                              QStringLiteral("navcancl.htm"), QStringLiteral("offcancl.htm"),
                              QStringLiteral("repost.htm"),   QStringLiteral("syntax.htm")};

}  // namespace

bool isLibraryErrorPage(const QString& address) {
    static const QLatin1String prefix("res://tw30plus.dll/");
    const QString trimmed = address.trimmed();
    if (!trimmed.startsWith(prefix, Qt::CaseInsensitive)) return false;
    QString page = trimmed.mid(prefix.size());
    // The certificate page names its problem in a query.
    for (const QChar stop : {u'?', u'#'}) {
        const int at = page.indexOf(stop);
        if (at >= 0) page.truncate(at);
    }
    return kErrorPages.contains(page, Qt::CaseInsensitive);
}

QString shownAddress(const QString& address) {
    if (!isLibraryErrorPage(address)) return address;
    const int hash = address.indexOf('#');
    return hash >= 0 ? address.mid(hash + 1) : address;
}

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
        if (lower.contains(QLatin1String("shdoclc.dll")) || isLibraryErrorPage(address)) {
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
    const int cut = address.indexOf(QChar(1));
    if (cut >= 0) address.truncate(cut);
    return true;
}

}  // namespace tw::browser
