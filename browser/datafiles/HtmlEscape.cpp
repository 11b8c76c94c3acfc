/*
 * Copies text character by character, replacing what HTML would read as markup. Both public
 * functions share one routine and differ just in how it treats line breaks. The single quote
 * passes unchanged, so an attribute value must stand in double quotes.
 */
#include "browser/datafiles/HtmlEscape.h"

namespace tw::browser {

namespace {
QString escape(const QString& text, bool attribute) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\n':
                out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
                break;
            case '\r':
                // In body text the line feed alone keeps the break, so a CR LF pair becomes a
                // space and a line feed.
                out += attribute ? QLatin1String("&#13;") : QLatin1String(" ");
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

QString htmlEscape(const QString& text) { return escape(text, false); }
QString htmlAttributeEscape(const QString& text) { return escape(text, true); }

}  // namespace tw::browser
