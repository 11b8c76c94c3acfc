/*
 * Builds an index of suggestion entries in memory and answers typed queries from it. Building
 * merges the entries that share a key, ranks them and numbers them by rank; one sorted table of
 * word starts and one of hosts then lead from text to those numbers. A query takes the best table
 * hits, adds the matching entries kept beside the table and sorts both together. A visit or a
 * deletion copies the index, takes the old entry out by its key and adds back what is left or new,
 * so copies share one table that must not change once built.
 */
#include "browser/suggestions/SuggestionIndex.h"

#include <algorithm>
#include <limits>

#include "browser/history/HistoryRecord.h"
#include "browser/suggestions/SuggestionText.h"

namespace tw::browser {

// Word starts (and hosts) in sorted order; the postings of each are entry numbers in
// ascending order, and entries are numbered by rank, so the first postings are the best.
struct SuggestionIndex::Table {
    // The keys of both word tables are views into the folded text of these items, so an item must
    // not be changed or dropped once the tables are built.
    std::vector<Item> items;
    QHash<QString, quint32> byKey;

    struct Words {
        std::vector<QStringView> keys;
        std::vector<quint32> offsets{0};  // keys.size() + 1
        std::vector<quint32> postings;

        // The keys beginning with `prefix` (exactly `prefix` when `exact`).
        std::pair<qsizetype, qsizetype> range(QStringView prefix, bool exact) const {
            // Keys with a common prefix stand next to each other in sorted order, so two binary
            // searches find them. With keys "exa", "example", "map", the prefix "exa" gives {0,
            // 2}, and {0, 1} when exact. The second number is one past the last key.
            const auto lo =
                std::lower_bound(keys.begin(), keys.end(), prefix,
                                 [](QStringView a, QStringView b) { return a.compare(b) < 0; });
            auto hi = lo;
            if (exact) {
                if (hi != keys.end() && *hi == prefix) ++hi;
            } else {
                hi = std::partition_point(lo, keys.end(),
                                          [prefix](QStringView k) { return k.startsWith(prefix); });
            }
            return {lo - keys.begin(), hi - keys.begin()};
        }
        // An entry that holds two words of the range counts twice, so this is a measure of the
        // work and not a count of entries. With offsets {0, 2, 3, 7}, the range {1, 3} gives 7 - 2
        // = 5.
        quint32 postingCount(std::pair<qsizetype, qsizetype> r) const {
            return offsets[static_cast<size_t>(r.second)] - offsets[static_cast<size_t>(r.first)];
        }
        qsizetype bytes() const {
            return static_cast<qsizetype>(keys.capacity() * sizeof(QStringView) +
                                          offsets.capacity() * sizeof(quint32) +
                                          postings.capacity() * sizeof(quint32));
        }
    };
    Words words;
    Words hosts;
};

namespace {

// Word starts are numbered as they come, so the sort is of numbers; only the distinct
// words are sorted as text.
class WordsBuilder {
public:
    // The word's number goes in the high half of the pair and the entry in the low half, so that
    // sorting plain numbers groups by word, then by ascending entry. The views are kept, not the
    // text, which must outlive the builder and the table made from it.
    void add(QStringView word, quint32 entry) {
        auto at = ids_.constFind(word);
        if (at == ids_.constEnd()) {
            at = ids_.insert(word, static_cast<quint32>(keys_.size()));
            keys_.push_back(word);
        }
        pairs_.push_back(static_cast<quint64>(*at) << 32 | entry);
    }
    void addWordStarts(QStringView text, quint32 entry) {
        qsizetype i = 0;
        while (i < text.size()) {
            while (i < text.size() && !isWordCharacter(text[i])) ++i;
            const qsizetype start = i;
            while (i < text.size() && isWordCharacter(text[i])) ++i;
            // Text that ends in separators leaves an empty run here, which must not become a key.
            if (i > start) add(text.sliced(start, i - start), entry);
        }
    }
    // Turns numbers given in order of arrival into sorted positions. If "b" came first (0) and "a"
    // second (1), order is {1, 0} and rank is {1, 0}; the pairs b:0, a:0, a:1 become 1:0, 0:0, 0:1
    // and sort to 0:0, 0:1, 1:0. The postings are then {0, 1, 0} and the offsets {0, 2, 3}.
    SuggestionIndex::Table::Words finish() {
        std::vector<quint32> order(keys_.size());
        for (quint32 i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [this](quint32 a, quint32 b) { return keys_[a].compare(keys_[b]) < 0; });
        std::vector<quint32> rank(keys_.size());
        for (quint32 i = 0; i < order.size(); ++i) rank[order[i]] = i;
        for (quint64& p : pairs_) p = static_cast<quint64>(rank[p >> 32]) << 32 | (p & 0xffffffffu);
        std::sort(pairs_.begin(), pairs_.end());
        // A word found twice in one entry, say in its title and its address, must give one
        // posting.
        pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());

        SuggestionIndex::Table::Words w;
        w.keys.reserve(order.size());
        for (quint32 id : order) w.keys.push_back(keys_[id]);
        w.offsets.assign(order.size() + 1, 0);
        w.postings.reserve(pairs_.size());
        for (quint64 p : pairs_) {
            // Each count is put one slot late, so that the running sum below turns slot k into the
            // start of key k and slot k + 1 into its end.
            ++w.offsets[(p >> 32) + 1];
            w.postings.push_back(static_cast<quint32>(p & 0xffffffffu));
        }
        for (size_t i = 1; i < w.offsets.size(); ++i) w.offsets[i] += w.offsets[i - 1];
        return w;
    }
    void reserve(size_t pairs) { pairs_.reserve(pairs); }

private:
    QHash<QStringView, quint32> ids_;
    std::vector<QStringView> keys_;
    std::vector<quint64> pairs_;
};

// Ties in score go to the shorter address, then to text order, so that the ranking does not depend
// on the order in which entries were read.
bool rankedBefore(const SuggestionIndex::Item& a, const SuggestionIndex::Item& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.entry.address.size() != b.entry.address.size())
        return a.entry.address.size() < b.entry.address.size();
    return a.entry.address < b.entry.address;
}

// Whether the host of the entry begins with the first typed word ("exa" for example.org),
// or, when that word goes on with a path, is its host.
bool hostFirst(const SuggestionIndex::Item& item, const QString& first) {
    const QStringView host = item.host();
    const qsizetype slash = first.indexOf(u'/');
    if (slash < 0) return host.startsWith(first);
    return host == QStringView(first).first(slash);
}

// `known` is the position of a word already proved by the postings that led to the item, or -1 to
// check them all. A word may match in the title and the next one in the address.
bool matchesAll(const SuggestionIndex::Item& item, const QStringList& words, qsizetype known) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i == known) continue;
        if (!hasWordStart(item.foldedTitle, words[i]) &&
            !hasWordStart(item.foldedAddress, words[i]))
            return false;
    }
    return true;
}

// The best `limit` entry numbers (the lowest), kept in order.
class Best {
public:
    explicit Best(int limit) : limit_(static_cast<size_t>(limit)) {}
    // An entry number at or above this cannot get in. With a limit of 2 and {3, 7} held, the bound
    // is 7; adding 5 gives {3, 5} and lowers it to 5. The limit must be above zero, or back()
    // would be called on an empty list; query() returns early for that reason.
    quint32 bound() const {
        return ids_.size() < limit_ ? std::numeric_limits<quint32>::max() : ids_.back();
    }
    bool has(quint32 id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    void add(quint32 id) {
        ids_.insert(std::lower_bound(ids_.begin(), ids_.end(), id), id);
        if (ids_.size() > limit_) ids_.pop_back();
    }
    const std::vector<quint32>& ids() const { return ids_; }

private:
    size_t limit_;
    std::vector<quint32> ids_;
};

}  // namespace

// Even an empty index has a table, so the other methods need no null check.
SuggestionIndex::SuggestionIndex() : table_(std::make_shared<Table>()) {}

QString SuggestionIndex::keyOf(const QString& address) {
    QString stored = address;
    // The part from "#" on is dropped, so places within one page share a key.
    const qsizetype hash = stored.indexOf(u'#');
    if (hash >= 0) stored.truncate(hash);
    // A short plain address is stored as it is; only others need the file's own cut.
    bool plain = stored.size() <= HistoryRecord::kUrlSize;
    for (qsizetype i = 0; plain && i < stored.size(); ++i) plain = stored[i].unicode() < 0x80;
    stored = plain ? trimSpaces(stored) : storedUrlForm(stored);
    return historyUrlKey(stored);
}

// A history entry with 3 visits, the last 10 days ago, scores 3 * 70 = 210; if it is a bookmark
// too, 310. An entry without visits scores only by its bookmark or link.
double SuggestionIndex::frecency(const SuggestionEntry& entry, double now) {
    double score = 0.0;
    if ((entry.sources & FromHistory) && entry.visits > 0) {
        // A last visit later than `now` gives negative days and falls in the most recent group.
        const double days = now - entry.lastVisit;
        const double weight = days <= 4    ? 100
                              : days <= 14 ? 70
                              : days <= 31 ? 50
                              : days <= 90 ? 30
                                           : 10;
        score += std::min(entry.visits, 100000) * weight;
    }
    // A bookmark or a link is worth a recent visit or two: the user chose to keep it.
    if (entry.sources & FromBookmarks) score += 100;
    if (entry.sources & FromLinks) score += 140;
    return score;
}

// The entry is moved in last, because the folded texts and the score are still read from it. A
// null key means that the caller has none, and it is worked out here.
SuggestionIndex::Item SuggestionIndex::makeItem(SuggestionEntry entry, double now, QString key) {
    Item item;
    item.key = key.isNull() ? keyOf(entry.address) : std::move(key);
    item.foldedTitle = foldForMatch(entry.title);
    item.foldedAddress = matchAddress(entry.address);
    item.hostLength = matchHost(item.foldedAddress).size();
    item.score = frecency(entry, now);
    item.entry = std::move(entry);
    return item;
}

namespace {

// Two entries of one address: the history's visits, the bookmark's title and folder.
void mergeInto(SuggestionEntry& into, const SuggestionEntry& from) {
    if (from.sources & FromHistory) {
        // The visits are replaced, not added up, so `from` must carry the full count.
        into.visits = from.visits;
        into.lastVisit = from.lastVisit;
        if (into.title.isEmpty()) into.title = from.title;
    }
    if ((from.sources & (FromBookmarks | FromLinks)) && !from.title.isEmpty()) {
        // A bookmark's title beats a link's, and a link's beats the history's, whichever comes
        // first. The first bookmark of an address keeps its title and folder against later ones.
        if (!(into.sources & FromBookmarks)) into.title = from.title;
    }
    if ((from.sources & FromBookmarks) && !(into.sources & FromBookmarks))
        into.folder = from.folder;
    // This comes last, since the tests above need to know what `into` was before the merge.
    into.sources |= from.sources;
}

}  // namespace

SuggestionIndex SuggestionIndex::build(std::vector<SuggestionEntry> entries, double now) {
    auto table = std::make_shared<Table>();
    std::vector<Item>& items = table->items;
    items.reserve(entries.size());
    QHash<QString, quint32> seen;
    seen.reserve(static_cast<qsizetype>(entries.size()));
    for (SuggestionEntry& e : entries) {
        if (e.address.trimmed().isEmpty()) continue;
        const QString key = keyOf(e.address);
        const auto at = seen.constFind(key);
        if (at != seen.constEnd()) {
            mergeInto(items[*at].entry, e);
            continue;
        }
        seen.insert(key, static_cast<quint32>(items.size()));
        Item item;
        item.key = key;
        item.entry = std::move(e);
        items.push_back(std::move(item));
    }
    // Folding and scoring wait until all entries are merged, as a merge can change the title, the
    // visits and the sources.
    for (Item& item : items) {
        Item made = makeItem(std::move(item.entry), now, std::move(item.key));
        item = std::move(made);
    }
    // The position after this sort is the entry's number, so it must come before any posting is
    // made.
    std::sort(items.begin(), items.end(), rankedBefore);

    WordsBuilder words;
    WordsBuilder hosts;
    words.reserve(items.size() * 12);
    hosts.reserve(items.size());
    table->byKey.reserve(static_cast<qsizetype>(items.size()));
    for (quint32 id = 0; id < items.size(); ++id) {
        const Item& item = items[id];
        table->byKey.insert(item.key, id);
        words.addWordStarts(item.foldedTitle, id);
        words.addWordStarts(item.foldedAddress, id);
        hosts.add(item.host(), id);
    }
    table->words = words.finish();
    table->hosts = hosts.finish();

    SuggestionIndex index;
    index.hidden_.assign(items.size(), false);
    index.table_ = std::move(table);
    return index;
}

void SuggestionIndex::queryTable(const QStringList& words, int limit, QList<Hit>& hits) const {
    const Table& t = *table_;
    // The word with the fewest postings leads; the others are checked on its entries.
    qsizetype lead = -1;
    std::pair<qsizetype, qsizetype> leadRange{0, 0};
    quint32 fewest = std::numeric_limits<quint32>::max();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView run = leadingRun(words[i]);
        if (run.isEmpty()) continue;
        const auto r = t.words.range(run, false);
        // The run is only the start of the word, so its postings can include entries that the
        // whole word does not match, but they miss none that it does.
        const quint32 n = t.words.postingCount(r);
        if (n < fewest) {
            fewest = n;
            lead = i;
            leadRange = r;
        }
    }
    if (lead < 0) return;
    const QString& first = words[0];
    // If the run is the whole word, being in the postings proves the match; otherwise the lead
    // word has to be checked like the others.
    const bool leadChecked = leadingRun(words[lead]).size() == words[lead].size();

    // Entries whose host begins with the first word come first.
    Best hostBest(limit);
    {
        const qsizetype slash = first.indexOf(u'/');
        const auto r = slash < 0 ? t.hosts.range(first, false)
                                 : t.hosts.range(QStringView(first).first(slash), true);
        for (qsizetype k = r.first; k < r.second; ++k) {
            for (quint32 p = t.hosts.offsets[static_cast<size_t>(k)];
                 p < t.hosts.offsets[static_cast<size_t>(k) + 1]; ++p) {
                const quint32 id = t.hosts.postings[p];
                // Postings ascend, so the rest of this key's are no better. The next key starts
                // again from its own best entry and may still hold a lower number.
                if (id >= hostBest.bound()) break;
                if (hidden_[id]) continue;
                if (hostFirst(t.items[id], first) && matchesAll(t.items[id], words, -1))
                    hostBest.add(id);
            }
        }
    }
    Best best(limit);
    for (qsizetype k = leadRange.first; k < leadRange.second; ++k) {
        for (quint32 p = t.words.offsets[static_cast<size_t>(k)];
             p < t.words.offsets[static_cast<size_t>(k) + 1]; ++p) {
            const quint32 id = t.words.postings[p];
            if (id >= best.bound()) break;
            // An entry can come up under several keys of the range, such as "map" and "maps" for
            // "ma". A host search needs no such test, as an entry has one host.
            if (hidden_[id] || best.has(id)) continue;
            const Item& item = t.items[id];
            // One that the limit kept out of hostBest is not lost here: that many better ones
            // already go before it.
            if (hostFirst(item, first)) continue;  // counted above
            if (matchesAll(item, words, leadChecked ? lead : -1)) best.add(id);
        }
    }
    for (quint32 id : hostBest.ids()) hits.append({&t.items[id], true});
    for (quint32 id : best.ids()) hits.append({&t.items[id], false});
}

QList<SuggestionEntry> SuggestionIndex::query(const QString& typed, int limit) const {
    const QStringList words = queryWords(typed);
    if (words.isEmpty() || limit <= 0) return {};
    QList<Hit> hits;
    queryTable(words, limit, hits);
    // The changed entries are few and in no table, so each is checked in full.
    for (const Item& item : extra_) {
        if (matchesAll(item, words, -1)) hits.append({&item, hostFirst(item, words[0])});
    }
    // The table gives up to `limit` hits of each kind, so the best ones are still present after
    // the changed entries are mixed in. Scores are those worked out when each item was made.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.hostFirst != b.hostFirst) return a.hostFirst;
        return rankedBefore(*a.item, *b.item);
    });
    QList<SuggestionEntry> out;
    for (qsizetype i = 0; i < hits.size() && i < limit; ++i) out.append(hits[i].item->entry);
    return out;
}

// Gives an entry with no sources when the key is not held. The changes are searched first, because
// a table entry that was replaced stays in the table, hidden.
SuggestionEntry SuggestionIndex::takeOut(const QString& key) {
    const auto extra = std::find_if(extra_.begin(), extra_.end(),
                                    [&key](const Item& item) { return item.key == key; });
    if (extra != extra_.end()) {
        SuggestionEntry entry = std::move(extra->entry);
        extra_.erase(extra);
        return entry;
    }
    const auto at = table_->byKey.constFind(key);
    if (at == table_->byKey.constEnd() || hidden_[*at]) return {};
    // Only this index's own flag is set; the table is shared with other copies, so the entry is
    // copied from it and not moved.
    hidden_[*at] = true;
    return table_->items[*at].entry;
}

SuggestionIndex SuggestionIndex::withVisit(const SuggestionEntry& visit, double now) const {
    SuggestionIndex copy(*this);
    const QString key = keyOf(visit.address);
    SuggestionEntry entry = copy.takeOut(key);
    SuggestionEntry history = visit;
    history.sources = FromHistory;
    history.folder.clear();
    if (entry.sources == 0) {
        entry = history;
    } else {
        entry.sources &= ~FromHistory;
        entry.address = visit.address;
        // Without a bookmark the old title is cleared, so that the merge takes the title of the
        // new visit.
        if (!(entry.sources & FromBookmarks)) entry.title.clear();
        mergeInto(entry, history);
    }
    copy.extra_.push_back(makeItem(std::move(entry), now, key));
    return copy;
}

SuggestionIndex SuggestionIndex::withoutHistory(const QString& address, double now) const {
    SuggestionIndex copy(*this);
    const QString key = keyOf(address);
    SuggestionEntry entry = copy.takeOut(key);
    entry.sources &= ~FromHistory;
    entry.visits = 0;
    entry.lastVisit = 0.0;
    // If history was the only source, nothing is added back and the address is gone from the copy.
    // A key that was not found ends here too.
    if (entry.sources != 0) copy.extra_.push_back(makeItem(std::move(entry), now, key));
    return copy;
}

qsizetype SuggestionIndex::size() const {
    // A replaced entry is hidden in the table and counted once, among the changes.
    const auto hidden = std::count(hidden_.begin(), hidden_.end(), true);
    return static_cast<qsizetype>(table_->items.size()) - hidden +
           static_cast<qsizetype>(extra_.size());
}

// The shared table is counted in full for each index, so the sizes of two copies must not be added
// up.
qsizetype SuggestionIndex::memoryBytes() const {
    auto textBytes = [](const QString& s) { return s.capacity() * 2 + 24; };
    auto itemBytes = [&](const Item& item) {
        return static_cast<qsizetype>(sizeof(Item)) + textBytes(item.entry.title) +
               textBytes(item.entry.address) + textBytes(item.entry.folder) + textBytes(item.key) +
               textBytes(item.foldedTitle) + textBytes(item.foldedAddress);
    };
    qsizetype bytes = table_->words.bytes() + table_->hosts.bytes();
    // The key table: a node of key and number per entry.
    bytes += table_->byKey.size() * static_cast<qsizetype>(sizeof(QString) + 8 + 8);
    for (const Item& item : table_->items) bytes += itemBytes(item);
    for (const Item& item : extra_) bytes += itemBytes(item);
    return bytes + static_cast<qsizetype>(hidden_.size() / 8);
}

}  // namespace tw::browser
