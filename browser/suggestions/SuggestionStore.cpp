#include "browser/suggestions/SuggestionStore.h"

#include <QDateTime>
#include <QMetaObject>

#include "browser/history/History.h"
#include "browser/history/HistoryDate.h"

namespace tw::browser {

namespace {

// More changes than this on top of the shared table and a new build is cheaper for queries.
constexpr qsizetype kMostChanges = 2000;

double today() { return toHistoryDate(QDateTime::currentDateTime()); }

bool sameFiles(const SuggestionStore::Files& a, const SuggestionStore::Files& b) {
    return a.history == b.history && a.bookmarks == b.bookmarks && a.links == b.links;
}

}  // namespace

SuggestionStore::SuggestionStore(TidewakeL* library, QString appPath, std::function<Files()> files,
                                 QObject* parent)
    : QObject(parent),
      sources_(library, std::move(appPath)),
      files_(std::move(files)),
      index_(std::make_shared<SuggestionIndex>()) {
    // One job at a time, in the order given: each starts from what the last one left.
    worker_.setMaxThreadCount(1);
    worker_.setExpiryTimeout(-1);
}

SuggestionStore::~SuggestionStore() { worker_.waitForDone(); }

std::shared_ptr<const SuggestionIndex> SuggestionStore::index() const {
    QMutexLocker lock(&mutex_);
    return index_;
}

QList<SuggestionEntry> SuggestionStore::query(const QString& typed) const {
    return index()->query(typed);
}

void SuggestionStore::run(std::function<void()> job) { worker_.start(std::move(job)); }

void SuggestionStore::swapIn(std::shared_ptr<const SuggestionIndex> next) {
    {
        QMutexLocker lock(&mutex_);
        index_ = std::move(next);
    }
    QMetaObject::invokeMethod(this, &SuggestionStore::updated, Qt::QueuedConnection);
}

void SuggestionStore::refresh() {
    const Files files = files_ ? files_() : Files{};
    run([this, files] { catchUp(files); });
}

void SuggestionStore::deleteHistoryEntry(const QString& address) {
    const QString history = files_ ? files_().history : QString();
    run([this, history, address] {
        // The index is up to date with the file when the deletion is all that changed it: the
        // file's new mark is then taken as seen, so the next look does not read it all again.
        const bool current =
            history == built_.history && SuggestionFileMark::of(history) == history_;
        const bool deleted =
            !history.isEmpty() && tw::browser::deleteHistoryEntry(history, address);
        if (deleted && current) {
            // A visit another process added meanwhile grew the file: that one is read then.
            const SuggestionFileMark after = SuggestionFileMark::of(history);
            if (after.size == history_.size) history_ = after;
        }
        if (deleted) emit historyEntryDeleted(address);
        swapIn(std::make_shared<SuggestionIndex>(index()->withoutHistory(address, today())));
    });
}

void SuggestionStore::useLibrary(TidewakeL* library, const QString& appPath) {
    run([this, library, appPath] {
        sources_ = SuggestionSources(library, appPath);
        built_ = Files{};
    });
}

void SuggestionStore::waitForWork() { worker_.waitForDone(); }

void SuggestionStore::catchUp(const Files& files) {
    const SuggestionFileMark history = SuggestionFileMark::of(files.history);
    const SuggestionFileMark bookmarks = SuggestionFileMark::of(files.bookmarks);
    const SuggestionFileMark links = SuggestionFileMark::of(files.links);
    if (!sameFiles(files, built_) || !(bookmarks == bookmarks_) || !(links == links_)) {
        rebuild(files);
        return;
    }
    if (history == history_) return;
    if (!history.grownFrom(history_)) {
        rebuild(files);
        return;
    }
    qint64 read = historyRead_;
    const std::vector<SuggestionEntry> visits =
        SuggestionSources::history(files.history, read, &read);
    std::shared_ptr<const SuggestionIndex> current = index();
    if (current->changes() + static_cast<qsizetype>(visits.size()) > kMostChanges) {
        rebuild(files);
        return;
    }
    SuggestionIndex next = *current;
    const double now = today();
    for (const SuggestionEntry& visit : visits) next = next.withVisit(visit, now);
    history_ = history;
    historyRead_ = read;
    swapIn(std::make_shared<SuggestionIndex>(std::move(next)));
}

void SuggestionStore::rebuild(const Files& files) {
    // The marks first: a change made while the files are read is seen by the next look.
    history_ = SuggestionFileMark::of(files.history);
    bookmarks_ = SuggestionFileMark::of(files.bookmarks);
    links_ = SuggestionFileMark::of(files.links);
    built_ = files;
    std::vector<SuggestionEntry> entries =
        SuggestionSources::history(files.history, 1, &historyRead_);
    std::vector<SuggestionEntry> more = sources_.bookmarks(files.bookmarks);
    entries.insert(entries.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    more = sources_.links(files.links);
    entries.insert(entries.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    swapIn(std::make_shared<SuggestionIndex>(SuggestionIndex::build(std::move(entries), today())));
}

}  // namespace tw::browser
