#include "browser/navigation/BackForwardList.h"

namespace tw::browser {

void BackForwardList::update(const QString& address, const QString& title) {
    const QString shown = title.isEmpty() ? address : title;
    for (int i = 0; i < kSize; ++i) {
        if (entries_[i].address == address && !address.isEmpty()) {
            position_ = i + 1;
            return;
        }
        if (entries_[i].isEmpty()) {
            entries_[i] = {address, shown};
            position_ = i + 1;
            return;
        }
    }
    for (int i = 0; i < kSize - 1; ++i) entries_[i] = entries_[i + 1];
    entries_[kSize - 1] = {address, shown};
    position_ = kSize;
}

QList<BackForwardList::Entry> BackForwardList::backPart() const {
    QList<Entry> part;
    for (int n = position_ - 1; n >= 1 && n >= position_ - 5; --n) {
        if (entries_[n - 1].isEmpty()) break;
        part << entries_[n - 1];
    }
    return part;
}

QList<BackForwardList::Entry> BackForwardList::forwardPart() const {
    QList<Entry> part;
    if (position_ == 0) return part;
    for (int n = position_ + 1; n <= kSize && n <= position_ + 5; ++n) {
        if (entries_[n - 1].isEmpty()) break;
        part << entries_[n - 1];
    }
    return part;
}

QString BackForwardList::backTooltip() const {
    const QList<Entry> part = backPart();
    return !part.isEmpty() && !part.front().address.isEmpty()
               ? QStringLiteral("Back to: ") + part.front().title
               : QStringLiteral("Navigate Back");
}

QString BackForwardList::forwardTooltip() const {
    const QList<Entry> part = forwardPart();
    return !part.isEmpty() && !part.front().address.isEmpty()
               ? QStringLiteral("Forward to: ") + part.front().title
               : QStringLiteral("Navigate Forward");
}

}  // namespace tw::browser
