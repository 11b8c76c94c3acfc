#pragma once
// A text fitted into a width in twips in a window's font, as the window's captions,
// status texts and menus show long titles and paths.
#include <QString>

class QFont;
class QScreen;
class QWidget;

namespace tw::browser {

// The same in a font on a screen, for what no window shows yet.
QString shortenCaption(const QFont& font, const QScreen* screen, const QString& text,
                       bool& shortened, int maxWidth, bool middle);

QString shortenCaption(const QWidget& window, const QString& text, bool& shortened, int maxWidth,
                       bool middle);

}  // namespace tw::browser
