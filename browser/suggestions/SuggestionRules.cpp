#include "browser/suggestions/SuggestionRules.h"

#include "browser/commands/InternalCommand.h"

namespace tw::browser {

bool offersSuggestions(const QString& text, AddressMode mode) {
    if (mode != UrlMode) return false;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u'?') || isInternalCommand(t)) return false;
    // Enter on a command word ("find", "go", "mp3", "about...") navigates nothing.
    return decideAddressEntry(t, QString()).pressGoWake;
}

}  // namespace tw::browser
