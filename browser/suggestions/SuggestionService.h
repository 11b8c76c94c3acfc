#pragma once
// The process's one suggestion store, shared by every window's address box. It is made
// empty on first use and first reads the files once the process's first page is up; another
// process's history, bookmark or links message makes it look at the files again.
#include <functional>

#include "browser/suggestions/SuggestionStore.h"

namespace tw::platform {
class MessageBus;
}

namespace tw::browser {

class SuggestionService {
public:
    // Over the files the process uses at each look (the history file, the bookmark file the
    // list was read from, the links file), told by the session bus.
    static SuggestionStore* forProcess();
    // Over given files and bus, read at once (tests). A store already made stays.
    static SuggestionStore* start(TidewakeL* library, const QString& appPath,
                                  std::function<SuggestionStore::Files()> files,
                                  platform::MessageBus* bus);
    // Null before either.
    static SuggestionStore* store();
    // Back to none (tests).
    static void stop();

private:
    static SuggestionStore* make(TidewakeL* library, const QString& appPath,
                                 std::function<SuggestionStore::Files()> files,
                                 platform::MessageBus* bus);
};

}  // namespace tw::browser
