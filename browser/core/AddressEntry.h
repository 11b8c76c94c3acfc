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
// "#" in it cannot change the request.
QString searchUrl(const QString& searchSiteUrl, const QString& query);

// Where GoWake goes for the box text in the given mode.
QString goWakeTarget(const QString& text, AddressMode mode, const QString& searchSiteUrl);

}  // namespace tw::browser
