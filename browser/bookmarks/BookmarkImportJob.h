#pragma once
// One import of another browser's bookmark file, read on a thread of its own so that the
// windows keep painting and answering. It only reads: what becomes of the records (the list,
// the file) is up to whoever started it, on its own thread, once finished() is told.
#include <QList>
#include <QObject>
#include <QString>

#include "browser/bookmarks/BookmarkImport.h"
#include "browser/bookmarks/BookmarkRecord.h"
#include "browser/bookmarks/WorkProgress.h"

class QThread;

namespace tw::browser {

class BookmarkImportJob : public QObject {
    Q_OBJECT
public:
    explicit BookmarkImportJob(QObject* parent = nullptr);
    // Cancels a running import and waits for its thread.
    ~BookmarkImportJob() override;

    // Once per job.
    void start(BookmarkImport::Source source, const QString& path);
    // From now on the import comes to nothing, even when its thread has already read it all.
    void cancel();
    bool running() const { return running_; }

    // After finished(): the records when the whole file was read, else why not.
    bool ok() const { return ok_; }
    BookmarkImport::Failure failure() const { return failure_; }
    const QList<BookmarkRecord>& records() const { return records_; }

signals:
    // What is read of the whole, told on this object's thread about once per per mille.
    void progressed(qint64 done, qint64 total);
    void finished();

private:
    WorkProgress progress_;
    QThread* thread_ = nullptr;
    bool running_ = false;
    bool ok_ = false;
    BookmarkImport::Failure failure_ = BookmarkImport::NotBookmarks;
    QList<BookmarkRecord> records_;
    qint64 told_ = -1;  // the last per mille told; the working thread's own
};

}  // namespace tw::browser
