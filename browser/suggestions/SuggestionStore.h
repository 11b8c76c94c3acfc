#pragma once
// The process's suggestion index and its upkeep. Reading the files and building the index
// happen on a worker thread of the store's own, one job after another; the window's thread
// only takes the index that is current and swaps in a new one whole.
//
// refresh() looks at the three files: new visits at the end of the history file are added to
// the index, any other change of a file builds it anew. The program calls it on another
// process's history, bookmark or links message, and the address box when the user begins to
// type, which also takes in this process's own visits and saves.
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

#include "browser/suggestions/SuggestionIndex.h"
#include "browser/suggestions/SuggestionSources.h"

class TidewakeL;

namespace tw::browser {

class SuggestionStore : public QObject {
    Q_OBJECT
public:
    struct Files {
        QString history;
        QString bookmarks;
        QString links;
    };
    // `files` is asked on the window's thread, at every refresh(), for where the files are now.
    SuggestionStore(TidewakeL* library, QString appPath, std::function<Files()> files,
                    QObject* parent = nullptr);
    ~SuggestionStore() override;

    std::shared_ptr<const SuggestionIndex> index() const;
    QList<SuggestionEntry> query(const QString& typed) const;

    void refresh();
    // The history entry goes from the file (under its lock, as visits are written) and from
    // the index.
    void deleteHistoryEntry(const QString& address);
    // The library that reads the bookmark and links files, for a store made before the
    // program started it (a window's address band is made before the window's load); the
    // next look reads the files again with it.
    void useLibrary(TidewakeL* library, const QString& appPath);
    // Until the jobs given so far are done (tests, benchmarks).
    void waitForWork();

signals:
    // A new index is in place.
    void updated();
    // deleteHistoryEntry() changed the history file (sent from the worker thread).
    void historyEntryDeleted(const QString& address);

private:
    void run(std::function<void()> job);
    void swapIn(std::shared_ptr<const SuggestionIndex> next);
    // Worker side.
    void catchUp(const Files& files);
    void rebuild(const Files& files);

    SuggestionSources sources_;
    std::function<Files()> files_;
    QThreadPool worker_;

    mutable QMutex mutex_;
    std::shared_ptr<const SuggestionIndex> index_;

    // Touched by the worker only.
    Files built_;
    SuggestionFileMark history_, bookmarks_, links_;
    qint64 historyRead_ = 1;
};

}  // namespace tw::browser
