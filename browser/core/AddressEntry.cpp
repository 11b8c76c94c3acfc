/*
 * Works out what an entered address text means and returns the outcome as a value for the caller
 * to carry out. decideAddressEntry tries the special texts in order and takes what is left as a
 * place to go; goWakeTarget then gives the address for the current mode.
 */
#include "browser/core/AddressEntry.h"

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
    // Tested on the text as typed, so "TIC" does not match here, unlike the tests on the lowered
    // text below.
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
    // A leading "?" is enough, but the words must be the whole text: "go" starts search mode,
    // "golf" is an address.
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
    // Returns the decision with its default values.
    if (lower == QLatin1String("mp3")) return d;
    d.status = QStringLiteral("Going to: ") + text;
    d.label = QStringLiteral("Going to:");
    d.pressGoWake = true;
    return d;
}

// The path is appended directly, so the site URL has to bring its own final slash. Encoding keeps
// the query one parameter: "a b&c" becomes "a%20b%26c".
QString searchUrl(const QString& searchSiteUrl, const QString& query) {
    return searchSiteUrl +
           QStringLiteral(
               "search/search/SearchResults?e.SearchList.nodeId=1282902&e.searchNID=1282902"
               "&e.newSearch=Search&e.SearchList.query=&e.searchQuery=") +
           QString::fromLatin1(QUrl::toPercentEncoding(query)) + QStringLiteral("&e.searchIdx=0");
}

QString goWakeTarget(const QString& text, AddressMode mode, const QString& searchSiteUrl) {
    return mode == SearchMode ? searchUrl(searchSiteUrl, text) : text;
}

}  // namespace tw::browser
