#include "browser/core/InternalCommand.h"

#include "browser/core/RuntimeError.h"

namespace tw::browser {

namespace {
struct Prefix {
    const char* text;
    int length;
};
// Longest first: "tic:" is a prefix of none of them, but they all begin with "tic".
constexpr Prefix kLongPrefixes[] = {
    {"ticwebinfo:", 11}, {"ticsurfto:", 10}, {"ticmain:", 8}, {"ticicq:", 7}};
}  // namespace

bool isInternalCommand(const QString& address, int& prefixLength) {
    const QString lower = address.left(11).toLower();
    for (const Prefix& p : kLongPrefixes) {
        if (lower.startsWith(QLatin1String(p.text))) {
            prefixLength = p.length;
            return true;
        }
    }
    return lower.startsWith(QLatin1String("tic:"));
}

bool isInternalCommand(const QString& address) {
    int ignored = 0;
    return isInternalCommand(address, ignored);
}

QString parseTic(const QString& address, int part) {
    int prefixLength = 0;
    if (!isInternalCommand(address, prefixLength) || prefixLength != 0) return QString();
    // "tic:Open(Home)" gives "open(home)", with "(" at 4 and ")" at 9: the word is "open" and the
    // argument the 4 characters from 5, "home". The argument loses its letter case as well.
    const QString body = address.mid(4).toLower();
    const int open = body.indexOf('(');
    const int close = body.indexOf(')');
    switch (part) {
        case 0:
            return body;
        case 1:
            return open >= 0 ? body.left(open) : body;
        case 2:
            if (open < 0) return QString();
            // Catches a missing ")" too, since indexOf then gives -1, and a ")" that stands before
            // the "(".
            if (close < open) {
                // 5: invalid procedure call or argument.
                throw BrowserError({5, QStringLiteral("Invalid procedure call or argument"),
                                    QStringLiteral("TWBR")});
            }
            return body.mid(open + 1, close - open - 1);
        default:
            return QString();
    }
}

}  // namespace tw::browser
