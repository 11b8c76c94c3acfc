#pragma once
// When the address box offers suggestions: in URL mode, for text that would be navigated as
// an address. Command words, search-mode switches ("?..."), internal command addresses and
// search mode itself show none.
#include <QString>

#include "browser/navigation/AddressEntry.h"

namespace tw::browser {

bool offersSuggestions(const QString& text, AddressMode mode);

}  // namespace tw::browser
