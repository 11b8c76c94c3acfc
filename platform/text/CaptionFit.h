#pragma once
// Fits a text into a width in twips for the library's windows and messages: a text that is
// too wide keeps as many characters as fit at the average character width, with "..."
// after them or between its start and its end.
#include <QString>
#include <functional>

namespace tw::library {

class CaptionFit {
public:
    // The text's width in twips in the window's font.
    using WidthTwips = std::function<double(const QString&)>;

    // `fixed` tells whether the text was shortened; `flag` True puts "..." in the middle.
    static QString checkCaption(const QString& cap, bool& fixed, int lmax, bool flag,
                                const WidthTwips& widthTwips);
};

}  // namespace tw::library
