/*
 * Runs one import on a working thread and tells its end through finished(). The thread fills the
 * result fields; the handler for its end then runs on this object's thread, where a cancel still
 * overrides a completed read.
 */
#include "browser/bookmarks/BookmarkImportJob.h"

#include <QThread>

namespace tw::browser {

BookmarkImportJob::BookmarkImportJob(QObject* parent)
    : QObject(parent), progress_([this](qint64 done, qint64 total) {
          // Told only when the per mille changes: 5000 of 20000 bytes gives 250.
          const qint64 mille = total > 0 ? done * 1000 / total : 0;
          if (mille == told_) return;
          told_ = mille;
          emit progressed(done, total);
      }) {}

BookmarkImportJob::~BookmarkImportJob() {
    if (!thread_) return;
    // The thread uses this object's members, so it must end before they go.
    progress_.cancel();
    thread_->wait();
    delete thread_;
}

void BookmarkImportJob::start(BookmarkImport::Source source, const QString& path) {
    if (thread_) return;
    running_ = true;
    thread_ = QThread::create([this, source, path] {
        QList<BookmarkRecord> records;
        BookmarkImport::Failure failure = BookmarkImport::NotBookmarks;
        ok_ = BookmarkImport::read(source, path, records, &progress_, &failure);
        failure_ = failure;
        records_ = std::move(records);
    });
    // Told through this object's thread, after everything the working thread wrote.
    connect(thread_, &QThread::finished, this, [this] {
        running_ = false;
        if (progress_.cancelled()) {
            ok_ = false;
            failure_ = BookmarkImport::Cancelled;
            records_.clear();
        }
        emit finished();
    });
    thread_->start();
}

void BookmarkImportJob::cancel() { progress_.cancel(); }

}  // namespace tw::browser
