#pragma once
// Sends the current page to the outside translation service: the service's address,
// the query text of the chosen language pair and the page address, unchanged.
#include <QString>

namespace tw::browser {

class PageTranslation {
public:
    // $TIDEWAKE_TRANSLATE_URL when set, else the build setting.
    static QString serviceBase();
    // The query text of a command such as "enTofr"; empty for a pair without a service.
    static QString queryText(const QString& command);
    // The address to open; empty when the command has no service.
    static QString address(const QString& command, const QString& pageAddress,
                           const QString& base = serviceBase());
};

}  // namespace tw::browser
