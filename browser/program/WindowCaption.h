#pragma once
// A text fitted into a width in twips in a window's font, as the window's captions,
// status texts and menus show long titles and paths.
#include <QString>

class QWidget;

namespace tw::browser {

QString shortenCaption(const QWidget& window, const QString& text, bool& shortened, int maxWidth,
                       bool middle);

}  // namespace tw::browser
