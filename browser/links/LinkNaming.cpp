#include "browser/links/LinkNaming.h"

#include "browser/core/CaptionShortener.h"

namespace tw::browser {

QString LinkNaming::tooltipFor(const QString& title) {
    return title.size() > 40 ? title.left(37) + QStringLiteral("...") : title;
}

LinkRecord LinkNaming::newLink(const QString& title, const QString& address,
                               const std::function<double(const QString&)>& widthTwips) {
    bool shortened = false;
    return LinkRecord{shortenCaption(title, shortened, 2000, true, widthTwips), address,
                      tooltipFor(title)};
}

}  // namespace tw::browser
