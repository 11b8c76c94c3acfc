#pragma once
// The addresses the address box suggests from, held in memory so that a keystroke never
// waits for a file. Every typed word must begin a word of the title or the address; the
// entries whose host begins with what was typed come first, then the others by frecency
// (visits weighted by how recent the last one was; bookmarks and links count extra).
//
// Every word start of every title and address is in a sorted table whose postings list
// entries in rank order, so a query reads only the first postings of the words it matches,
// however long the history is. An index is never changed: a visit or a deletion makes a copy
// that shares the table and carries the few entries that differ from it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

#include "browser/suggestions/SuggestionEntry.h"

namespace tw::browser {

class SuggestionIndex {
public:
    static constexpr int kMaxResults = 8;

    SuggestionIndex();
    // Entries of one address (letter case aside) become one. `now` is a history date.
    static SuggestionIndex build(std::vector<SuggestionEntry> entries, double now);

    QList<SuggestionEntry> query(const QString& typed, int limit = kMaxResults) const;

    // A copy in which the history entry of `visit.address` is `visit` (its bookmark and link
    // stay as they were).
    SuggestionIndex withVisit(const SuggestionEntry& visit, double now) const;
    // A copy without the history entry of `address`; a bookmark or link of it stays.
    SuggestionIndex withoutHistory(const QString& address, double now) const;

    qsizetype size() const;
    // How many entries differ from the shared table; many make a new build worth it.
    qsizetype changes() const { return static_cast<qsizetype>(extra_.size()); }
    // Bytes held by the index (the shared table and the changes).
    qsizetype memoryBytes() const;

    static double frecency(const SuggestionEntry& entry, double now);
    static QString keyOf(const QString& address);

    struct Item {
        SuggestionEntry entry;
        QString key;
        QString foldedTitle;
        QString foldedAddress;
        qsizetype hostLength = 0;
        QStringView host() const { return QStringView(foldedAddress).first(hostLength); }
        double score = 0.0;
    };
    struct Table;

private:
    struct Hit {
        const Item* item;
        bool hostFirst;
    };
    void queryTable(const QStringList& words, int limit, QList<Hit>& hits) const;
    static Item makeItem(SuggestionEntry entry, double now, QString key = QString());
    // The entry held under `key`, taken out of the changes or hidden in the table.
    SuggestionEntry takeOut(const QString& key);

    std::shared_ptr<const Table> table_;
    std::vector<Item> extra_;
    std::vector<bool> hidden_;  // table entries that an extra entry replaces or that are gone
};

}  // namespace tw::browser
