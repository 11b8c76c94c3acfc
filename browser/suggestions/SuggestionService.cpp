#include "browser/suggestions/SuggestionService.h"

#include <QCoreApplication>
#include <QPointer>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/core/Module1.h"
#include "platform/bus/MessageBus.h"

namespace tw::browser {

using tw::platform::BusMessage;
using tw::platform::MessageBus;

namespace {

QPointer<SuggestionStore>& current() {
    static QPointer<SuggestionStore> store;
    return store;
}

}  // namespace

void SuggestionService::startForProcess() {
    if (current()) return;
    const Module1& m = module1();
    start(
        m.libraryObject, m.appPath,
        [] {
            const Module1& now = module1();
            const BookmarkList& list = bookmarkList();
            const QString bookmarks = list.currentBookmarkFile.isEmpty() ? now.defaultBookmarkFile
                                                                         : list.currentBookmarkFile;
            return SuggestionStore::Files{now.historyFile, bookmarks, now.linksFile};
        },
        new MessageBus(QCoreApplication::instance()));
}

void SuggestionService::start(TidewakeL* library, const QString& appPath,
                              std::function<SuggestionStore::Files()> files, MessageBus* bus) {
    if (current()) return;
    auto* store =
        new SuggestionStore(library, appPath, std::move(files), QCoreApplication::instance());
    current() = store;
    if (bus) {
        for (BusMessage m : {BusMessage::History, BusMessage::Bookmarks, BusMessage::Links})
            bus->listen(m);
        QObject::connect(bus, &MessageBus::arrived, store, [store](BusMessage message) {
            if (message != BusMessage::General) store->refresh();
        });
    }
    store->refresh();
}

SuggestionStore* SuggestionService::store() { return current(); }

void SuggestionService::stop() { delete current().data(); }

}  // namespace tw::browser
