#include "browser/bookmarks/ImportProgress.h"

#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "browser/bookmarks/BookmarkImportJob.h"
#include "browser/program/MessageTitles.h"

namespace tw::browser {

namespace {
constexpr int kSteps = 1000;
}

int& ImportProgress::delay() {
    static int ms = 400;
    return ms;
}

ImportProgress::ImportProgress(BookmarkImportJob& job, const QString& fileName, QWidget* parent)
    : QProgressDialog(QStringLiteral("Importing bookmarks from %1...").arg(fileName),
                      QStringLiteral("Cancel"), 0, kSteps, parent) {
    setWindowTitle(kTitle);
    // The editor waits for the import (it cannot start another meanwhile) but keeps painting.
    setWindowModality(Qt::WindowModal);
    setAutoClose(false);
    setAutoReset(false);
    // The dialog's own setValue handles events of a modal dialog in the midst of another
    // event's handling, and its own timer waits for that call: the bar alone is moved, and
    // the dialog shows by a timer of ours.
    auto* bar = new QProgressBar(this);
    bar->setRange(0, kSteps);
    bar->setValue(0);
    setBar(bar);
    if (delay() <= 0) {
        show();
    } else {
        QTimer::singleShot(delay(), this, [this] {
            if (!wasCanceled()) show();
        });
    }
    connect(this, &QProgressDialog::canceled, &job, &BookmarkImportJob::cancel);
    connect(&job, &BookmarkImportJob::progressed, bar, [bar](qint64 done, qint64 total) {
        bar->setValue(total > 0 ? static_cast<int>(std::min(done, total) * kSteps / total) : 0);
    });
    connect(&job, &BookmarkImportJob::finished, this, &QObject::deleteLater);
    connect(&job, &QObject::destroyed, this, &QObject::deleteLater);
}

}  // namespace tw::browser
