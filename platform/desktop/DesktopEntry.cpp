#include "platform/desktop/DesktopEntry.h"

namespace tw::platform {

namespace {

// Characters that force an Exec argument into double quotes.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

}  // namespace

QString DesktopEntry::escapeStringValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString DesktopEntry::quoteExecArgument(const QString& argument, bool alwaysQuote) {
    bool needsQuotes = alwaysQuote || argument.isEmpty();
    for (const QChar c : argument) needsQuotes = needsQuotes || kReserved.contains(c);
    QString quoted;
    if (needsQuotes) quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('%')) {
            quoted += QLatin1String("%%");  // a lone % would start a field code
            continue;
        }
        if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') ||
                            c == QLatin1Char('$') || c == QLatin1Char('\\'))) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    if (needsQuotes) quoted += QLatin1Char('"');
    // The quoting rules apply to the value after its string escapes are undone.
    return escapeStringValue(quoted);
}

}  // namespace tw::platform
