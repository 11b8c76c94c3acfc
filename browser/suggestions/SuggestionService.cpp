/*
 * Makes the process's single suggestion store and wires it to what should make it read again. Both
 * ways of starting go through make(), which records the store and connects the bus; one then
 * refreshes at once, the other after the first page. A store that exists is returned as it is, and
 * the arguments of a later start are not used.
 */
#include "browser/suggestions/SuggestionService.h"

#include <QCoreApplication>
#include <QPointer>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/program/Module1.h"
#include "browser/program/WindowMessages.h"
#include "platform/bus/MessageBus.h"

namespace tw::browser {

using tw::platform::BusMessage;
using tw::platform::MessageBus;

namespace {

// The pointer turns null by itself when the store is destroyed, so a later call makes a new one
// instead of using a dead object.
QPointer<SuggestionStore>& current() {
    static QPointer<SuggestionStore> store;
    return store;
}

// Passed on as a function, not as a result, so that a bookmark file opened later is picked up.
SuggestionStore::Files processFiles() {
    const Module1& m = module1();
    const BookmarkList& list = bookmarkList();
    const QString bookmarks =
        list.currentBookmarkFile.isEmpty() ? m.defaultBookmarkFile : list.currentBookmarkFile;
    return {m.historyFile, bookmarks, m.linksFile};
}

}  // namespace

SuggestionStore* SuggestionService::make(TidewakeL* library, const QString& appPath,
                                         std::function<SuggestionStore::Files()> files,
                                         MessageBus* bus) {
    auto* store =
        new SuggestionStore(library, appPath, std::move(files), QCoreApplication::instance());
    current() = store;
    if (bus) {
        for (BusMessage m : {BusMessage::History, BusMessage::Bookmarks, BusMessage::Links})
            bus->listen(m);
        // With the store as context, Qt drops the connection when the store is destroyed, so the
        // lambda's plain pointer is not used after that.
        QObject::connect(bus, &MessageBus::arrived, store, [store](BusMessage message) {
            if (message != BusMessage::General) store->refresh();
        });
    }
    return store;
}

SuggestionStore* SuggestionService::forProcess() {
    if (current()) return current();
    Module1& m = module1();
    SuggestionStore* store = make(m.libraryObject, m.appPath, processFiles,
                                  new MessageBus(QCoreApplication::instance()));
    // A deletion is a change of the history like any other: the windows and other processes
    // are told, and show it.
    QObject::connect(store, &SuggestionStore::historyEntryDeleted, store,
                     [] { WindowMessages::broadcastHistory(); });
    // Reading the whole history waits for the first page, as the history's upkeep does.
    m.afterFirstPage.run([store = QPointer<SuggestionStore>(store)] {
        if (!store) return;
        // The module is read again because its library object and path may have been set since the
        // store was made; they must be handed over before the refresh.
        const Module1& now = module1();
        store->useLibrary(now.libraryObject, now.appPath);
        store->refresh();
    });
    return store;
}

SuggestionStore* SuggestionService::start(TidewakeL* library, const QString& appPath,
                                          std::function<SuggestionStore::Files()> files,
                                          MessageBus* bus) {
    if (current()) return current();
    SuggestionStore* store = make(library, appPath, std::move(files), bus);
    store->refresh();
    return store;
}

SuggestionStore* SuggestionService::store() { return current(); }

// With no store this deletes null, which does nothing.
void SuggestionService::stop() { delete current().data(); }

}  // namespace tw::browser
