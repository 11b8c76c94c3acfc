#include "browser/navigation/AddressEntry.h"

#include <QRegularExpression>
#include <QUrl>

namespace tw::browser {

AddressDecision decideAddressEntry(const QString& text, const QString& goHomePage) {
    AddressDecision d;
    if (text.isEmpty()) {
        d.caption = QStringLiteral("Tidewake Browser");
        d.mode = UrlMode;
        d.label = QStringLiteral("Location:");
        d.boxText = goHomePage;
        d.pressGoWake = true;
        return d;
    }
    if (text.startsWith(QLatin1String("tic"))) {
        d.status = QStringLiteral("Executed internal command: ") + text;
        d.label = QStringLiteral("Executed:");
        d.pressGoWake = true;
        return d;
    }
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("about"))) {
        d.label = QStringLiteral(">>Tell me");
        d.status = QStringLiteral("Tell me ") + text;
        return d;
    }
    if (lower.startsWith('?') || lower == QLatin1String("find") || lower == QLatin1String("go")) {
        d.label = QStringLiteral(">>Search:");
        d.boxText = QString();
        d.pauseHeadlines = true;
        d.status = QStringLiteral(
            "Whatever you type will be a Tidefinder query (to disable mode press backspace or "
            "select URL mode)");
        d.caption = QStringLiteral("Tidewake Browser: ''Search mode activated''");
        d.mode = SearchMode;
        return d;
    }
    if (lower == QLatin1String("mp3")) return d;
    d.status = QStringLiteral("Going to: ") + text;
    d.label = QStringLiteral("Going to:");
    d.pressGoWake = true;
    return d;
}

QString searchUrl(const QString& searchSiteUrl, const QString& query) {
    const QString words = QString::fromLatin1(QUrl::toPercentEncoding(query));
    if (searchSiteUrl.contains(QLatin1String("%s"))) {
        QString address = searchSiteUrl;
        return address.replace(QLatin1String("%s"), words);
    }
    if (searchSiteUrl.contains('?')) return searchSiteUrl + words;
    const QString site =
        searchSiteUrl.endsWith('/') ? searchSiteUrl : searchSiteUrl + QLatin1Char('/');
    return site +
           QStringLiteral(
               "search/search/SearchResults?e.SearchList.nodeId=1282902&e.searchNID=1282902"
               "&e.newSearch=Search&e.SearchList.query=&e.searchQuery=") +
           words + QStringLiteral("&e.searchIdx=0");
}

bool isSearchText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // A scheme ("mailto:", "http://") makes it an address whatever follows; "host:8080" is a
    // host with a port, no scheme.
    static const QRegularExpression scheme(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(/|$))"));
    if (scheme.match(t).hasMatch()) return false;
    // Local files are addresses too.
    if (t.startsWith('/') || t.startsWith('~')) return false;
    // Blanks are words, unless they come after the path of a host ("a.example/a page").
    const QString first = t.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    if (first != t && !first.contains('/')) return true;
    const QUrl url = QUrl::fromUserInput(first);
    return !url.isValid() || url.host().isEmpty();
}

QString goWakeTarget(const QString& text, AddressMode mode, const QString& searchSiteUrl) {
    if (mode == SearchMode || isSearchText(text)) return searchUrl(searchSiteUrl, text.trimmed());
    return text;
}

}  // namespace tw::browser
