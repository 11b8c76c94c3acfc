#pragma once
// The name and tooltip a page gets when it is added to the links bar.
#include <QString>
#include <functional>

#include "browser/links/LinkRecord.h"

namespace tw::browser {

class LinkNaming {
public:
    // The title, cut to 37 characters and "..." when it is longer than 40.
    static QString tooltipFor(const QString& title);
    // Name: the title fitted into 2000 twips (middle form) in the window's font.
    static LinkRecord newLink(const QString& title, const QString& address,
                              const std::function<double(const QString&)>& widthTwips);
};

}  // namespace tw::browser
