#pragma once
// The side panel's fixed rules: its modes, default pages and captions, widths and the
// status texts of its own command links.
#include <QString>
#include <QStringList>
#include <optional>

namespace tw::browser {

namespace SidePanelRules {

enum Mode {
    StartPage = 0,
    BookmarksMode = 1,
    HistoryMode = 2,
    InstructionsMode = 3,
    CompareMode = 4
};

// The mode list, in its order.
QStringList modeNames();

inline const QString kDefaultTitle = QStringLiteral("DizUzar");
inline const QString kDefaultSubtitle = QStringLiteral("@TidewakeIII::: :   :. . .");

// The panel's width in twips for a width keyword: "normal", "big", "help", "half" and
// "small" (letter case as given); any other keyword keeps `current`.
qint32 widthFor(const QString& keyword, qint32 innerWidthTwips, qint32 current);

// The width to start with from "DizUzar Last Width": never below 1000; without a number a
// third of the window plus 1000.
qint32 startWidth(std::optional<qint32> stored, qint32 innerWidthTwips);

// The status text of a command link of the panel's pages: "View ..." for
// "winfo.activate", empty for other commands.
QString hoverText(const QString& address);

// Two addresses name the same page for the panel (letter case and a trailing slash
// ignored).
bool sameAddress(const QString& a, const QString& b);

// The information page about `address` on the product server `host`, as the panel asks
// for it (no scheme in front).
QString infoPageAddress(const QString& host, const QString& address);

}  // namespace SidePanelRules

}  // namespace tw::browser
