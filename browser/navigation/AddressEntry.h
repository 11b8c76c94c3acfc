#pragma once
// What Enter in the address box does with the typed text, decided apart from the window.
#include <QString>
#include <optional>

namespace tw::browser {

enum AddressMode { UrlMode = 0, SearchMode = 1 };

struct AddressDecision {
    bool pressGoWake = false;  // false: nothing is navigated
    std::optional<QString> label;
    std::optional<QString> status;  // status panel 2
    std::optional<QString> caption;
    std::optional<QString> boxText;
    std::optional<AddressMode> mode;
    bool pauseHeadlines = false;
};

AddressDecision decideAddressEntry(const QString& text, const QString& goHomePage);

// The search service's result page for `query`. The query is percent-encoded, so "&" or
// "#" in it cannot change the request. A service address with a query part ("...?q=") takes
// the query at its end, or in place of a "%s"; one without is the site the result path
// belongs under.
QString searchUrl(const QString& searchSiteUrl, const QString& query);

// True for text the engine could not load as an address: words with blanks between them, or
// a word that is no host name, neither with a scheme in front. Such text is a search.
bool isSearchText(const QString& text);

// Where GoWake goes for the box text in the given mode; in URL mode, text that cannot be an
// address goes to the search service too.
QString goWakeTarget(const QString& text, AddressMode mode, const QString& searchSiteUrl);

}  // namespace tw::browser
