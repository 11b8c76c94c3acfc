#include "browser/panels/SidePanelRules.h"

#include <QUrl>

#include "browser/commands/InternalCommand.h"

namespace tw::browser::SidePanelRules {

QStringList modeNames() {
    // The order must match the Mode enum, since the panel uses the list index as the mode.
    return {QStringLiteral("<Start page>"), QStringLiteral("Bookmarks"), QStringLiteral("History"),
            QStringLiteral("Instructions"), QStringLiteral("Compare")};
}

qint32 widthFor(const QString& keyword, qint32 innerWidthTwips, qint32 current) {
    if (keyword == QLatin1String("normal")) return 4425;
    if (keyword == QLatin1String("big") || keyword == QLatin1String("help")) return 7600;
    // An inner width of 12000 gives 6000 here and 4000 for "small".
    if (keyword == QLatin1String("half")) return innerWidthTwips / 2;
    if (keyword == QLatin1String("small")) return innerWidthTwips / 3;
    return current;
}

qint32 startWidth(std::optional<qint32> stored, qint32 innerWidthTwips) {
    if (!stored) return innerWidthTwips / 3 + 1000;
    // A stored 600 is raised to 1000.
    return *stored < 1000 ? 1000 : *stored;
}

QString hoverText(const QString& address) {
    int prefix = 0;
    if (!isInternalCommand(address, prefix) || prefix != 0) return QString();
    try {
        if (parseTic(address, 1) != QLatin1String("winfo.activate")) return QString();
        const QString argument = parseTic(address, 2).trimmed();
        static const QStringList views{QStringLiteral("Bookmarks"), QStringLiteral("History"),
                                       QStringLiteral("Instructions"), QStringLiteral("Compare")};
        bool number = false;
        const int view = argument.toInt(&number);
        // The argument counts from 1 and the list from 0, so 2 reads views[1] and gives "View
        // History". Other arguments show the whole address instead.
        if (number && view >= 1 && view <= 4) return QStringLiteral("View ") + views[view - 1];
        return QStringLiteral("View ") + address;
    } catch (const std::exception&) {
        // A "(" without its ")": not a command link the panel names.
        return QString();
    }
}

bool sameAddress(const QString& a, const QString& b) {
    auto form = [](const QString& s) {
        QString f =
            QUrl(s.trimmed()).adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
        // Text that QUrl cannot parse is compared as typed.
        if (f.isEmpty()) f = s.trimmed();
        while (f.endsWith(QLatin1Char('/'))) f.chop(1);
        return f;
    };
    return form(a).compare(form(b), Qt::CaseInsensitive) == 0;
}

QString infoPageAddress(const QString& host, const QString& address) {
    return host + QStringLiteral("/browser/support/extra/info.php") + QStringLiteral("?url=") +
           address;
}

}  // namespace tw::browser::SidePanelRules
