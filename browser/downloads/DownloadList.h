#pragma once
// The downloads of this run, newest last, and whether any is still running (the status
// bar's download picture and the process's life follow that).
#include <QList>
#include <QObject>

#include "browser/downloads/DownloadItem.h"

namespace tw::browser {

class DownloadList : public QObject {
    Q_OBJECT
public:
    explicit DownloadList(QObject* parent = nullptr) : QObject(parent) {}

    // Takes `item` over.
    void add(DownloadItem* item);
    const QList<DownloadItem*>& items() const { return items_; }
    int runningCount() const;
    // Forgets the downloads that have ended.
    void clearEnded();

signals:
    void added(tw::browser::DownloadItem* item);
    void removed(tw::browser::DownloadItem* item);
    // True when the first download starts, false when the last running one ends.
    void activityChanged(bool running);

private:
    void itemEnded();
    QList<DownloadItem*> items_;
};

}  // namespace tw::browser
