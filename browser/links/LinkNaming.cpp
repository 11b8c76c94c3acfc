/*
 * Derives a new link's caption from a width limit and its tooltip from a character count, and
 * passes the address through unchanged.
 */
#include "browser/links/LinkNaming.h"

#include "platform/text/CaptionFit.h"

namespace tw::browser {

QString LinkNaming::tooltipFor(const QString& title) {
    // A 40-character title stays whole, while 41 characters become 37 plus three dots.
    return title.size() > 40 ? title.left(37) + QStringLiteral("...") : title;
}

LinkRecord LinkNaming::newLink(const QString& title, const QString& address,
                               const std::function<double(const QString&)>& widthTwips) {
    bool shortened = false;
    return LinkRecord{tw::platform::fitCaption(title, shortened, 2000, true, widthTwips,
                                               tw::platform::CaptionRule::WholeTwips),
                      address, tooltipFor(title)};
}

}  // namespace tw::browser
