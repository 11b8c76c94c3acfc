/*
 * Owns the download items and turns their separate endings into one busy or idle signal, by
 * counting the running items around each add and after each end.
 */
#include "browser/downloads/DownloadList.h"

#include <algorithm>

namespace tw::browser {

void DownloadList::add(DownloadItem* item) {
    // Counted before the append, since afterwards the new item would count itself.
    const bool wasIdle = runningCount() == 0;
    item->setParent(this);
    items_.append(item);
    connect(item, &DownloadItem::ended, this, &DownloadList::itemEnded);
    emit added(item);
    if (wasIdle && item->running()) emit activityChanged(true);
}

int DownloadList::runningCount() const {
    return int(std::count_if(items_.begin(), items_.end(),
                             [](const DownloadItem* item) { return item->running(); }));
}

void DownloadList::clearEnded() {
    // Walks a copy, because removeOne changes items_ during the loop.
    for (DownloadItem* item : QList<DownloadItem*>(items_)) {
        if (item->running()) continue;
        items_.removeOne(item);
        emit removed(item);
        item->deleteLater();
    }
}

void DownloadList::itemEnded() {
    if (runningCount() == 0) emit activityChanged(false);
}

}  // namespace tw::browser
