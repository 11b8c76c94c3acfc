#pragma once
// One button of the links bar.
#include <QString>

namespace tw::browser {

struct LinkRecord {
    QString name;
    QString address;
    QString tooltip;

    bool operator==(const LinkRecord&) const = default;
};

}  // namespace tw::browser
