#include "browser/downloads/DownloadItem.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "browser/downloads/DownloadFileNames.h"
#include "platform/files/ExclusiveRename.h"

namespace tw::browser {

DownloadItem::DownloadItem(const QUrl& url, const QString& finalPath, bool replace, QObject* parent)
    : QObject(parent),
      url_(url),
      finalPath_(finalPath),
      partialPath_(DownloadFileNames::partialPath(finalPath)),
      replace_(replace) {
    clock_.start();
}

DownloadItem* DownloadItem::inPlace(const QUrl& url, const QString& path) {
    auto* item = new DownloadItem(url, path, true);
    item->partialPath_ = path;
    item->inPlace_ = true;
    return item;
}

QString DownloadItem::fileName() const { return QFileInfo(finalPath_).fileName(); }

tw::platform::DownloadText::Progress DownloadItem::figures() const {
    // While the total is unknown (it starts at -1) the received count stands in for it, so 500
    // bytes of an unknown size count as 500 of 500. Whoever shows a percentage or time left must
    // therefore check total() first.
    const double expected = total_ > 0 ? double(total_) : double(received_);
    return tw::platform::DownloadText::progress(double(received_), expected,
                                                double(clock_.elapsed()) / 1000.0);
}

QString DownloadItem::stateText() const {
    switch (state_) {
        case Running:
            return QStringLiteral("Downloading");
        case Completed:
            return QStringLiteral("Done");
        case Cancelled:
            return QStringLiteral("Cancelled");
        case Failed:
            return QStringLiteral("Failed: ") + failure_;
    }
    return QString();
}

void DownloadItem::progressed(qint64 received, qint64 total) {
    if (state_ != Running) return;
    received_ = received;
    total_ = total;
    emit changed();
}

void DownloadItem::transferCompleted() {
    if (state_ != Running) return;
    if (!QFileInfo::exists(partialPath_)) {
        end(Failed, QStringLiteral("the downloaded file is missing"));
        return;
    }
    received_ = QFileInfo(partialPath_).size();
    total_ = received_;
    if (inPlace_) {
        end(Completed);
        return;
    }
    const QByteArray from = QFile::encodeName(partialPath_);
    // A name the user agreed to replace, or one still free, is taken in one step; a file
    // that appeared under it meanwhile is replaced only when the user says so.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool taken = DownloadFileNames::exists(finalPath_);
        if (taken && (replace_ || (askReplace && askReplace(finalPath_)))) {
            replace_ = true;
            if (std::rename(from.constData(), QFile::encodeName(finalPath_).constData()) == 0) {
                end(Completed);
                return;
            }
            break;
        }
        if (taken) finalPath_ = DownloadFileNames::freePath(finalPath_);
        if (finalPath_.isEmpty()) break;
        switch (tw::platform::ExclusiveRename::rename(partialPath_, finalPath_)) {
            case tw::platform::ExclusiveRename::Done:
                end(Completed);
                return;
            case tw::platform::ExclusiveRename::NameTaken:
                continue;
            case tw::platform::ExclusiveRename::Failed:
                attempt = 3;
                break;
        }
    }
    end(Failed, QStringLiteral("the file could not be given its name"));
}

void DownloadItem::transferFailed(const QString& reason) {
    if (state_ != Running) return;
    end(Failed, reason.isEmpty() ? QStringLiteral("the transfer was interrupted") : reason);
}

void DownloadItem::transferCancelled() {
    if (state_ != Running) return;
    end(Cancelled);
}

void DownloadItem::cancel() {
    if (state_ != Running) return;
    if (stopTransfer) {
        stopTransfer();
        // The transfer may have reported its cancel already, or may never report it.
        if (state_ == Running) end(Cancelled);
    } else {
        end(Cancelled);
    }
}

void DownloadItem::end(State state, const QString& failure) {
    state_ = state;
    failure_ = failure;
    // Only a complete file carries a name the user chose; what is left is of no use.
    // A page saved in place may have replaced a file of the user's: it is left as it is.
    if (state != Completed && !inPlace_) removePartial();
    emit changed();
    emit ended();
}

void DownloadItem::removePartial() { QFile::remove(partialPath_); }

}  // namespace tw::browser
