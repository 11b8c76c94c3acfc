/*
 * Turns each download the engine announces into a DownloadItem: it asks the user for a path, tells
 * the engine where to write, connects the transfer's signals to the item and adds it to the list.
 * Ordinary files are written under the item's partial path, saved pages straight under the chosen
 * name. No request arrives before start() has connected to the engine. The list feeds the window
 * its rows, and its activity signal takes and frees the lock that keeps the process alive.
 */
#include "browser/downloads/DownloadManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoopLocker>
#include <QFileInfo>

#include "browser/downloads/DownloadFileNames.h"
#include "browser/downloads/DownloadFolder.h"
#include "browser/downloads/frmDownloads.h"
#include "browser/program/MessageTitles.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/WebDownload.h"
#include "platform/webview/WebDownloads.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {
// Used before a download starts and again when a file takes the final name while it runs. The
// second button is the default, so Enter answers No and keeps the existing file; anything but Yes
// counts as a refusal.
bool askReplace(const QString& path, QWidget* parent) {
    return Dialogs::instance().messageBox(
               QStringLiteral("The file \"") + path + QStringLiteral("\" already exists.\n") +
                   QStringLiteral("Do you want to replace it?"),
               tw::platform::vbYesNo | tw::platform::vbExclamation | tw::platform::vbDefaultButton2,
               kTitle, parent) == tw::platform::vbYes;
}
}  // namespace

DownloadManager& DownloadManager::instance() {
    // Lives with the application; its window must go while the widgets still can.
    static DownloadManager* manager = [] {
        auto* made = new DownloadManager(QCoreApplication::instance());
        // Post routines run early in the application's destruction, while widgets can still be
        // deleted; the manager, a child of the application, goes later. Items that have ended
        // ignore the cancel, and a page saved in place keeps what was written.
        qAddPostRoutine([] {
            // Ended anyway (the session stops the program): no partial file stays behind.
            for (DownloadItem* item : instance().list_.items()) item->cancel();
            delete instance().window_.data();
        });
        return made;
    }();
    return *manager;
}

DownloadManager::DownloadManager(QObject* parent) : QObject(parent) {
    connect(&list_, &DownloadList::activityChanged, this, &DownloadManager::activityChanged);
}

// The window holds a reference to list_, so it has to go before the members do. Once the post
// routine has deleted it the QPointer is null and this does nothing.
DownloadManager::~DownloadManager() { delete window_.data(); }

void DownloadManager::start() {
    // A second connection would run downloadRequested twice for one download and ask the user
    // twice.
    if (started_) return;
    started_ = true;
    connect(&tw::platform::WebDownloads::instance(), &tw::platform::WebDownloads::requested, this,
            &DownloadManager::downloadRequested);
}

frmDownloads* DownloadManager::window() {
    // The QPointer turns null if the window is deleted elsewhere, so the next call makes a new
    // one, which fills itself from the list.
    if (!window_) window_ = new frmDownloads(list_);
    return window_;
}

void DownloadManager::showWindow() {
    frmDownloads* w = window();
    w->show();
    w->raise();
}

QString DownloadManager::chooseTarget(const QString& suggested, QWidget* parent, bool& replace) {
    replace = false;
    const QString folder = DownloadFolder::path();
    QDir().mkpath(folder);
    QString offered = folder + QLatin1Char('/') + DownloadFileNames::safeName(suggested);
    // Until the user picks a free name, agrees to replace one or gives up.
    for (;;) {
        const QString chosen =
            Dialogs::instance().saveFileName(QStringLiteral("Save As"), offered, QString(), parent);
        if (chosen.isEmpty()) return QString();
        if (!DownloadFileNames::exists(chosen)) return chosen;
        // A folder cannot be replaced by a file, so the choice is read as "in there" and the
        // dialog opens again with the suggested name inside it.
        if (QFileInfo(chosen).isDir()) {
            offered = chosen + QLatin1Char('/') + DownloadFileNames::safeName(suggested);
            continue;
        }
        if (askReplace(chosen, parent)) {
            replace = true;
            return chosen;
        }
        // After a No the next dialog offers a free neighbour: with "a.txt" taken it shows "a
        // (2).txt", or "a (3).txt" if that exists too.
        offered = DownloadFileNames::freePath(chosen);
    }
}

// Only the last suffix of the suggestion is swapped for ".htm": "My.Page.mhtml" is offered as
// "My.Page.htm", and an empty suggestion, which safeName turns into "download", as "download.htm".
QString DownloadManager::choosePageTarget(const tw::platform::WebDownload& download,
                                          QWidget* parent) {
    QString folder = lastPageFolder_;
    // The remembered folder may have been removed since the last save, so it is checked on each
    // use.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = DownloadFolder::path();
    // The engine names it after the title, for its own default form; complete is offered first.
    const QString name =
        QFileInfo(DownloadFileNames::safeName(download.suggestedFileName())).completeBaseName() +
        QStringLiteral(".htm");
    // The file dialog itself asks before it replaces a file.
    const QString chosen = Dialogs::instance().saveFileName(
        QStringLiteral("Save Web Page"), folder + QLatin1Char('/') + name,
        QStringLiteral("Web Page, complete (*.htm *.html);;Web Page, single file (*.mht *.mhtml)"),
        parent);
    // A cancelled dialog leaves the remembered folder as it was.
    if (!chosen.isEmpty()) lastPageFolder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

void DownloadManager::track(DownloadItem* item, tw::platform::WebDownload* download) {
    // The item stays in the list after its transfer is gone, so the callback holds a weak pointer
    // and a late cancel does nothing to the engine.
    QPointer<tw::platform::WebDownload> transfer(download);
    item->stopTransfer = [transfer] {
        if (transfer) transfer->cancel();
    };
    item->askReplace = [](const QString& path) { return askReplace(path, nullptr); };
    connect(download, &tw::platform::WebDownload::progress, item, &DownloadItem::progressed);
    connect(download, &tw::platform::WebDownload::completed, item,
            &DownloadItem::transferCompleted);
    connect(download, &tw::platform::WebDownload::failed, item, &DownloadItem::transferFailed);
    connect(download, &tw::platform::WebDownload::cancelled, item,
            &DownloadItem::transferCancelled);
    list_.add(item);
    showWindow();
}

void DownloadManager::downloadRequested(tw::platform::WebDownload* download, QWidget* window) {
    if (download->isSavePage()) {
        const QString target = choosePageTarget(*download, window);
        if (target.isEmpty()) return;
        // The chosen name decides the format: "Report.MHT" gives "mht" and asks for a single file,
        // while any other suffix, or none, saves the complete page.
        const QString suffix = QFileInfo(target).suffix().toLower();
        auto* item = DownloadItem::inPlace(download->url(), target);
        download->acceptPage(target,
                             suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml"));
        track(item, download);
        return;
    }
    bool replace = false;
    const QString target = chooseTarget(download->suggestedFileName(), window, replace);
    // Not accepted: the engine drops it.
    if (target.isEmpty()) return;
    // The item comes first because its constructor picks the partial path the engine must write
    // to: "a.zip.twpart" for "a.zip", or "a (2).zip.twpart" when that is taken. `replace` goes
    // along so that the finished file can take an agreed name without a second question.
    auto* item = new DownloadItem(download->url(), target, replace);
    download->accept(item->partialPath());
    track(item, download);
}

// The list reports the first start and the last end, so one lock covers however many downloads run
// at once.
void DownloadManager::activityChanged(bool running) {
    // Closing the last browser window does not end the process while a download runs.
    if (running)
        keepRunning_ = std::make_unique<QEventLoopLocker>();
    else
        keepRunning_.reset();
}

}  // namespace tw::browser
