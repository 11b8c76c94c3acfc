#pragma once
// Fits a caption into a width in twips, with "..." in the middle or at the end.
#include <QString>
#include <functional>

namespace tw::browser {

// widthTwips: the text's width in twips in the window's font.
QString shortenCaption(const QString& text, bool& shortened, int maxWidth, bool middle,
                       const std::function<double(const QString&)>& widthTwips);

}  // namespace tw::browser
