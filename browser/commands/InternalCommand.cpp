#include "browser/commands/InternalCommand.h"

#include "browser/program/RuntimeError.h"
#include "platform/webview/CommandSchemes.h"

namespace tw::browser {

bool isInternalCommand(const QString& address, int& prefixLength) {
    for (const std::string_view scheme : platform::kCommandSchemes) {
        const int length = int(scheme.size()) + 1;
        if (address.size() <= int(scheme.size()) || address.at(scheme.size()) != u':') continue;
        if (QStringView(address)
                .left(scheme.size())
                .compare(QLatin1String(scheme.data(), qsizetype(scheme.size())),
                         Qt::CaseInsensitive) != 0)
            continue;
        // The short form leaves the length alone: its callers parse past "tic:" themselves.
        if (scheme != platform::kShortCommandScheme) prefixLength = length;
        return true;
    }
    return false;
}

bool isInternalCommand(const QString& address) {
    int ignored = 0;
    return isInternalCommand(address, ignored);
}

QString parseTic(const QString& address, int part) {
    int prefixLength = 0;
    if (!isInternalCommand(address, prefixLength) || prefixLength != 0) return QString();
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
