#pragma once
// Internal command addresses: "tic:" word [ "(" argument ")" ] and four longer prefixes.
#include <QString>

namespace tw::browser {

// True for "tic:", "ticwebinfo:", "ticsurfto:", "ticmain:" and "ticicq:" (letter case
// ignored). prefixLength: 11, 10, 8 or 7 for the longer prefixes, left 0 for "tic:".
bool isInternalCommand(const QString& address, int& prefixLength);
bool isInternalCommand(const QString& address);

// Part 0: the lower-cased body after "tic:"; 1: the command word; 2: the argument.
// Empty for the longer prefixes. Throws BrowserError when part 2 is asked of a "("
// without a later ")".
QString parseTic(const QString& address, int part);

}  // namespace tw::browser
