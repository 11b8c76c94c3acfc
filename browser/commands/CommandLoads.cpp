#include "browser/commands/CommandLoads.h"

#include <QUrl>

namespace tw::browser {

QString engineScheme(const QString& address) {
    // The engine drops C0 controls and blanks at both ends and tabs and line breaks anywhere.
    QString cleaned;
    cleaned.reserve(address.size());
    for (const QChar c : address) {
        if (c != u'\t' && c != u'\n' && c != u'\r') cleaned.append(c);
    }
    qsizetype start = 0;
    while (start < cleaned.size() && cleaned.at(start).unicode() <= 0x20) ++start;
    const qsizetype colon = cleaned.indexOf(u':', start);
    if (colon <= start) return QString();
    const QString scheme = cleaned.mid(start, colon - start).toLower();
    if (!scheme.at(0).isLetter()) return QString();
    for (const QChar c : scheme) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
                             c == u'-' || c == u'.';
        if (!allowed) return QString();
    }
    return scheme;
}

bool isScriptAddress(const QString& address) {
    // What the view's Navigate would make of it counts as much as what the engine reads.
    return engineScheme(address) == QLatin1String("javascript") ||
           QUrl::fromUserInput(address).scheme().compare(QLatin1String("javascript"),
                                                         Qt::CaseInsensitive) == 0;
}

bool commandMayLoad(const QString& address, CommandView view) {
    if (isScriptAddress(address)) return false;
    if (view == CommandView::MainView) return true;
    const QString scheme = engineScheme(address);
    return scheme != QLatin1String("data") && scheme != QLatin1String("file");
}

}  // namespace tw::browser
