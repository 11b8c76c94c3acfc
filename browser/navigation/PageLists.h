#pragma once
// The address box's list of recent addresses and the window's recent pages.
#include <QList>
#include <QString>
#include <QStringList>

namespace tw::browser {

// Newest first, no two equal (exact comparison unless told otherwise), at most 15.
class RecentAddressList {
public:
    static constexpr int kMax = 15;
    explicit RecentAddressList(Qt::CaseSensitivity letterCase = Qt::CaseSensitive)
        : letterCase_(letterCase) {}
    void add(const QString& address);
    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
    Qt::CaseSensitivity letterCase_;
};

// Address and title pairs, at most 15; a page already listed (letter case ignored) only
// becomes the current one.
class RecentPages {
public:
    static constexpr int kMax = 15;
    struct Entry {
        QString address, title;
    };
    void add(const QString& address, const QString& title);
    const QList<Entry>& entries() const { return entries_; }
    int current() const { return current_; }  // 0-based, -1 when empty

private:
    QList<Entry> entries_;
    int current_ = -1;
};

}  // namespace tw::browser
