#pragma once
// A window's page list for its Back and Forward buttons: 10 entries, never cut when the
// user goes back, so pages ahead stay in the forward part.
#include <QList>
#include <QString>

namespace tw::browser {

class BackForwardList {
public:
    static constexpr int kSize = 10;
    struct Entry {
        QString address, title;
        bool isEmpty() const { return address.isEmpty() && title.isEmpty(); }
    };

    // Records a completed navigation; `title` is already shortened by the caller.
    void update(const QString& address, const QString& title);

    // Nearest first, at most 5 each, up to the first empty entry.
    QList<Entry> backPart() const;
    QList<Entry> forwardPart() const;
    int position() const { return position_; }  // 1..10, 0 before the first page
    const Entry& entry(int number) const { return entries_[number - 1]; }

    QString backTooltip() const;
    QString forwardTooltip() const;

private:
    Entry entries_[kSize];
    int position_ = 0;
};

}  // namespace tw::browser
