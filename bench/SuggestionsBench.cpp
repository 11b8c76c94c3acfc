// The address box's suggestions at 1,000, 10,000 and 100,000 history entries with 10,000
// bookmarks: the time from a keystroke to the list updated (a real key event on an address
// box, and the index query alone), building the index and its memory per entry; beside them
// the peers' way, a LIKE '%word%' query over an SQLite history table of the same entries.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>

#include "browser/bookmarks/Qdf3Format.h"
#include "browser/history/HistoryDate.h"
#include "browser/history/HistoryRecord.h"
#include "browser/suggestions/AddressSuggestions.h"
#include "browser/suggestions/SuggestionIndex.h"
#include "browser/suggestions/SuggestionStore.h"
#include "browser/suggestions/SuggestionText.h"
#include "tests/support/FakeLibrary.h"

using namespace tw::browser;

namespace {

// The bookmark count stays the same at all three history sizes, so the complexity fits below add
// it to the range: 1,000 history entries count as N = 11,000.
constexpr int kBookmarks = 10000;

// Made-up words of two to four syllables, so titles and hosts share words as real ones do.
QStringList vocabulary() {
    // These are plain ASCII letters only, so the words need no escaping in a LIKE pattern, and
    // each character typed later fits the single Latin-1 byte a simulated key press takes.
    static const char* syllables[] = {"ka",  "lo",  "mi",  "ne",  "ra",   "sto", "ven",
                                      "dor", "el",  "tri", "gan", "po",   "su",  "wex",
                                      "hal", "bri", "con", "de",  "fa",   "ju",  "qui",
                                      "zen", "ort", "ly",  "mar", "tide", "wa"};
    // The fixed seed gives the same word list in every run, so results can be compared between
    // runs.
    std::mt19937 rng(7);
    QStringList words;
    // Repeats are kept. About a third of the 4,000 words have two syllables, and 27 syllables make
    // only 729 such pairs, so short words come up several times.
    for (int i = 0; i < 4000; ++i) {
        QString w;
        const int n = 2 + static_cast<int>(rng() % 3);
        for (int s = 0; s < n; ++s) w += QLatin1String(syllables[rng() % std::size(syllables)]);
        words << w;
    }
    return words;
}

struct Corpus {
    std::vector<SuggestionEntry> history;
    std::vector<SuggestionEntry> bookmarks;
    QStringList keystrokes;  // every text the box holds while the queries are typed
};

// The library may call a benchmark function several times while it settles the iteration count, so
// each size is made once and kept. The returned reference stays valid when another size is added,
// because a std::map does not move its elements. `entries` must be at least 1, since the queries
// are drawn from the history.
const Corpus& corpus(int entries) {
    static std::map<int, Corpus> made;
    auto at = made.find(entries);
    if (at != made.end()) return at->second;
    Corpus& c = made[entries];
    const QStringList words = vocabulary();
    std::mt19937 rng(static_cast<unsigned>(entries));
    // Word use is skewed: a few words are everywhere, most are rare.
    auto word = [&] {
        // Cubing a uniform number pushes the draws towards the front of the list: u = 0.5 gives
        // 0.125 * 3999, index 499, so half of all draws land on the first 500 of the 4,000 words.
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        return words[static_cast<int>(u * u * u * (words.size() - 1))];
    };
    const double now = toHistoryDate(QDateTime::currentDateTime());
    // About eight entries share a host number: 1,000 entries give 125 numbers and 100,000 give
    // 12,500. The second modulo below folds the latter onto the 4,000 words.
    const int hosts = std::max(entries / 8, 50);
    // The multiplier is a prime that divides none of the host counts used, so successive entries
    // step through all the host numbers before one repeats. The largest i is 109,999, which keeps
    // the int product well under its limit. The number at the end makes each address unique, and
    // bookmarks continue the numbering at `entries`, so no bookmark repeats a history address.
    auto address = [&](int i) {
        const QString host = words[(i * 7919) % hosts % words.size()] +
                             (i % 3 ? QStringLiteral(".example") : QStringLiteral(".test"));
        return QStringLiteral("https://%1%2/%3/%4-%5")
            .arg(i % 4 ? QStringLiteral("www.") : QString(), host, word(), word())
            .arg(i);
    };
    // Three to seven words. The queries below take the second and third word of a title, so the
    // minimum of three must hold.
    auto title = [&] {
        QStringList t;
        const int n = 3 + static_cast<int>(rng() % 5);
        for (int k = 0; k < n; ++k) t << word();
        t[0][0] = t[0][0].toUpper();
        return t.join(u' ');
    };
    for (int i = 0; i < entries; ++i) {
        // Braced initialisers are evaluated left to right, so the title takes its random draws
        // before the address does. Visits run from 1 to 20 and the last visit lies 0 to 364 days
        // back.
        c.history.push_back({title(),
                             address(i),
                             {},
                             FromHistory,
                             1 + static_cast<int>(rng() % 20),
                             now - (rng() % 365)});
    }
    for (int i = 0; i < kBookmarks; ++i) {
        c.bookmarks.push_back(
            {title(), address(entries + i), word() + " / " + word(), FromBookmarks, 0, 0.0});
    }
    // Typed letter by letter: hosts, a title word, two words.
    std::mt19937 pick(99);
    for (int q = 0; q < 40; ++q) {
        const SuggestionEntry& e = c.history[pick() % c.history.size()];
        QString text;
        // Despite its name, `host` holds whichever text is to be typed: the first label of the
        // address when q % 3 is 0, the second title word when it is 1, and the first word plus
        // three letters of the third when it is 2.
        QString host = matchAddress(e.address).section(u'.', 0, 0);
        if (q % 3 == 1) host = foldForMatch(e.title.section(u' ', 1, 1));
        if (q % 3 == 2)
            host = foldForMatch(e.title.section(u' ', 0, 0)) + u' ' +
                   foldForMatch(e.title.section(u' ', 2, 2)).left(3);
        // Each prefix up to ten characters becomes one text, so 40 queries give at most 400. With
        // a first word of six letters, the space and all three letters of the next word still fit;
        // with a longer one the second part is cut. Some texts therefore end in a space.
        for (QChar ch : host.left(10)) {
            text += ch;
            c.keystrokes << text;
        }
    }
    return c;
}

// Returns a fresh copy because building an index takes the entries over, while the cached corpus
// must stay whole for later benchmarks.
std::vector<SuggestionEntry> allOf(const Corpus& c) {
    std::vector<SuggestionEntry> all = c.history;
    all.insert(all.end(), c.bookmarks.begin(), c.bookmarks.end());
    return all;
}

// Takes its samples by value so that sorting leaves the caller's order alone. The index is rounded
// down: the median of five samples is at 2.5, so index 2. The clamp keeps p = 1 on the last
// sample. At least one sample is required, which the timed loops supply by recording one per
// iteration.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The library reports a mean per iteration; these counters add the typical and the slow case,
// which a mean hides.
void report(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

using Clock = std::chrono::steady_clock;
double microsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

void BM_SuggestionQuery(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<int>(state.range(0)));
    const SuggestionIndex index =
        SuggestionIndex::build(allOf(c), toHistoryDate(QDateTime::currentDateTime()));
    std::vector<double> micros;
    qsizetype k = 0;
    for (auto _ : state) {
        // The texts are taken in typing order and start over at the end, so short prefixes and
        // longer texts both enter the figures.
        const QString& text = c.keystrokes[k++ % c.keystrokes.size()];
        const auto t = Clock::now();
        benchmark::DoNotOptimize(index.query(text));
        // The sample ends before push_back stores it, so growth of the vector shows in the
        // library's mean but not in the two percentiles.
        micros.push_back(microsSince(t));
    }
    report(state, micros);
}
BENCHMARK(BM_SuggestionQuery)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SuggestionBuild(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<int>(state.range(0)));
    const double now = toHistoryDate(QDateTime::currentDateTime());
    qsizetype bytes = 0;
    // Starts at 1 so that the division after the loop is defined even if no iteration ran.
    qsizetype size = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made with the clock stopped because build consumes its input. The index is
        // freed at the end of the pass with the clock running, so that cost is included.
        std::vector<SuggestionEntry> all = allOf(c);
        state.ResumeTiming();
        const SuggestionIndex index = SuggestionIndex::build(std::move(all), now);
        bytes = index.memoryBytes();
        size = index.size();
    }
    state.counters["bytes_per_entry"] = static_cast<double>(bytes) / static_cast<double>(size);
    state.SetComplexityN(state.range(0) + kBookmarks);
}
// No curve is named for the complexity, so the library chooses the best fit over N = 11,000,
// 20,000 and 110,000.
BENCHMARK(BM_SuggestionBuild)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The files a profile holds, for the store and the address box.
struct Profile {
    QTemporaryDir dir;
    tw::test::FakeLibrary library;
    SuggestionStore::Files files;

    // Turns the corpus into files on disk, so that the store goes through real reading and
    // decoding. Bookmark folders are not carried over: only title and address are set.
    explicit Profile(const Corpus& c) {
        files = {dir.filePath("twh_anna.dat"), dir.filePath("twbmk_anna.qdf3"), QString()};
        QByteArray history = HistoryRecord::header();
        for (const SuggestionEntry& e : c.history) {
            HistoryRecord r;
            r.url = e.address;
            r.title = e.title;
            r.firstVisit = r.lastVisit = e.lastVisit;
            r.visits = e.visits;
            history += r.encode();
        }
        // The list opens with one empty record, as the lists for the menu benchmarks do, and the
        // bookmarks follow from index 1.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        for (const SuggestionEntry& e : c.bookmarks) {
            BookmarkRecord r;
            r.ttl = e.title;
            r.url = e.address;
            records << r;
        }
        write(files.history, history);
        write(files.bookmarks, Qdf3Format::write(records, 1, "Anna", false));
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // A missing or short file would make the later timings look good for fewer entries, so the
        // run stops instead. The file is closed on return, before a store opens it.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
};

void BM_StoreRebuildFromFiles(benchmark::State& state) {
    Profile profile(corpus(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A new store for each pass means nothing is left over from the one before. Waiting before
        // index() is read puts the whole rebuild inside the timed pass.
        SuggestionStore store(&profile.library, profile.dir.path() + "/",
                              [&profile] { return profile.files; });
        store.refresh();
        store.waitForWork();
        benchmark::DoNotOptimize(store.index()->size());
    }
    state.SetComplexityN(state.range(0) + kBookmarks);
}
BENCHMARK(BM_StoreRebuildFromFiles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_SuggestionKeystroke(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<int>(state.range(0)));
    Profile profile(c);
    SuggestionStore store(&profile.library, profile.dir.path() + "/",
                          [&profile] { return profile.files; });
    store.refresh();
    store.waitForWork();
    QComboBox box;
    box.setEditable(true);
    // Declared after the box and the store it is given, so it is destroyed before either of them.
    AddressSuggestions suggestions(&box, &store, [] { return UrlMode; });
    box.resize(600, 24);
    box.show();
    std::vector<double> micros;
    qsizetype k = 0;
    for (auto _ : state) {
        const QString& text = c.keystrokes[k++ % c.keystrokes.size()];
        state.PauseTiming();
        // Puts the box one letter short of the text with the clock stopped: for "kal" it sets
        // "ka", and the key press then adds the "l" at the cursor, which setting the text leaves
        // at the end. No text is empty, so there is always a last letter to type.
        box.setEditText(text.chopped(1));
        state.ResumeTiming();
        const auto t = Clock::now();
        QTest::keyClick(&box, text.back().toLatin1());
        micros.push_back(microsSince(t));
    }
    report(state, micros);
}
BENCHMARK(BM_SuggestionKeystroke)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The peers' way: every keystroke a query with LIKE '%word%' on title and address.
void BM_PeerSqliteLike(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath("places.sqlite")).constData(), &db);
    // The BEGIN at the end puts all the inserts into one transaction, closed by the COMMIT below;
    // otherwise each row would be committed to disk by itself.
    sqlite3_exec(db,
                 "CREATE TABLE history(id INTEGER PRIMARY KEY, url TEXT, title TEXT, count INTEGER,"
                 " date REAL); CREATE TABLE bookmarks(id INTEGER PRIMARY KEY, url TEXT, title TEXT,"
                 " folder TEXT); BEGIN",
                 nullptr, nullptr, nullptr);
    const auto bind = [](sqlite3_stmt* s, int column, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because `bytes` is
        // gone when the lambda returns.
        sqlite3_bind_text(s, column, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    };
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO history(url, title, count, date) VALUES(?,?,?,?)", -1, &put,
                       nullptr);
    for (const SuggestionEntry& e : c.history) {
        bind(put, 1, e.address);
        bind(put, 2, e.title);
        sqlite3_bind_int(put, 3, e.visits);
        sqlite3_bind_double(put, 4, e.lastVisit);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_prepare_v2(db, "INSERT INTO bookmarks(url, title, folder) VALUES(?,?,?)", -1, &put,
                       nullptr);
    for (const SuggestionEntry& e : c.bookmarks) {
        bind(put, 1, e.address);
        bind(put, 2, e.title);
        bind(put, 3, e.folder);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    // One statement per number of words, as a completer builds them.
    std::map<int, sqlite3_stmt*> statements;
    auto statementFor = [&](int words) {
        // The reference is to the map's own slot, null on first use, so the statement prepared
        // into it below is found again by later calls. `words` must be at least 1, or the WHERE
        // clause would be empty.
        sqlite3_stmt*& s = statements[words];
        if (s) return s;
        QByteArray where;
        for (int w = 0; w < words; ++w) {
            if (w) where += " AND ";
            where += "(url LIKE ?" + QByteArray::number(w + 1) + " OR title LIKE ?" +
                     QByteArray::number(w + 1) + ")";
        }
        // Each half sits in its own subquery because SQLite accepts ORDER BY and LIMIT only at the
        // end of a whole UNION ALL; the result is at most 8 + 8 rows. The numbered parameters let
        // one binding serve all uses of a word: ?1 stands for url and title in both halves.
        const QByteArray sql =
            "SELECT url, title FROM (SELECT url, title, count AS rank FROM history"
            " WHERE " +
            where +
            " ORDER BY count DESC LIMIT 8) UNION ALL "
            "SELECT url, title FROM (SELECT url, title, 0 FROM bookmarks WHERE " +
            where + " LIMIT 8)";
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        return s;
    };
    std::vector<double> micros;
    qsizetype k = 0;
    for (auto _ : state) {
        // Empty parts are skipped so that a text ending in a space, such as "kalomi ", counts as
        // one word and does not add a pattern that matches everything.
        const QStringList words =
            c.keystrokes[k++ % c.keystrokes.size()].split(u' ', Qt::SkipEmptyParts);
        // The clock starts before the statement is looked up, so the first query with a given
        // number of words also pays for preparing it.
        const auto t = Clock::now();
        sqlite3_stmt* s = statementFor(static_cast<int>(words.size()));
        for (int w = 0; w < words.size(); ++w) {
            // The leading % allows a match anywhere in the text, which rules out an index lookup
            // and makes SQLite test row after row.
            const QByteArray pattern = '%' + words[w].toUtf8() + '%';
            sqlite3_bind_text(s, w + 1, pattern.constData(), static_cast<int>(pattern.size()),
                              SQLITE_TRANSIENT);
        }
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) ++rows;
        // A statement that has been stepped must be reset before new values can be bound to it on
        // the next pass.
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows);
        micros.push_back(microsSince(t));
    }
    report(state, micros);
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalised ones.
    for (auto& [n, s] : statements) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_PeerSqliteLike)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which loads its platform plugin when constructed. A value
    // already set in the environment wins, so the box can still be shown on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
