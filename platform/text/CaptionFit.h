#pragma once
// Fits a caption into a width in twips: a text that is too wide keeps as many characters as
// fit at its average character width, with "..." after them or between its start and its end.
// The browser's captions and the library's windows measure by different rules.
#include <QString>
#include <functional>

namespace tw::platform {

enum class CaptionRule {
    // The browser's: widths and the average width in whole twips; a shortened text loses
    // the blanks at either end first.
    WholeTwips,
    // The library's windows: exact widths; the text is cut as it is.
    ExactTwips,
};

// The text's width in twips in the window's font.
using CaptionWidth = std::function<double(const QString&)>;

// `shortened` tells whether the text was cut; `middle` puts "..." in the middle.
QString fitCaption(const QString& text, bool& shortened, int maxWidth, bool middle,
                   const CaptionWidth& widthTwips, CaptionRule rule);

}  // namespace tw::platform
