#include "browser/navigation/PageLists.h"

namespace tw::browser {

void RecentAddressList::add(const QString& address) {
    entries_.removeIf([&](const QString& e) { return e.compare(address, letterCase_) == 0; });
    entries_.prepend(address);
    while (entries_.size() > kMax) entries_.removeLast();
}

void RecentPages::add(const QString& address, const QString& title) {
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].address.compare(address, Qt::CaseInsensitive) == 0) {
            current_ = i;
            return;
        }
    }
    entries_.prepend({address, title});
    while (entries_.size() > kMax) entries_.removeLast();
    current_ = 0;
}

}  // namespace tw::browser
