#pragma once
// The schemes of internal command addresses: "tic" and its longer forms. The engine registers
// them so that they never load anything; the browser reads them as commands. Header only, so
// the command parser needs no web engine.
#include <array>
#include <string_view>

namespace tw::platform {

inline constexpr std::array<std::string_view, 5> kCommandSchemes = {
    "tic", "ticwebinfo", "ticsurfto", "ticmain", "ticicq"};
// The short form, whose command word and argument follow its colon.
inline constexpr std::string_view kShortCommandScheme = kCommandSchemes[0];

}  // namespace tw::platform
