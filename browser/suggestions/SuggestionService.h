#pragma once
// The process's one suggestion store, made once the first page is up and shared by every
// window's address box. Another process's history, bookmark or links message makes it look
// at the files again.
#include <functional>

#include "browser/suggestions/SuggestionStore.h"

namespace tw::platform {
class MessageBus;
}

namespace tw::browser {

class SuggestionService {
public:
    // Over the files the process uses now (the history file, the bookmark file the list was
    // read from, the links file), on the session bus. Once; later calls do nothing.
    static void startForProcess();
    // Over given files and bus (tests).
    static void start(TidewakeL* library, const QString& appPath,
                      std::function<SuggestionStore::Files()> files, platform::MessageBus* bus);
    // Null before the start.
    static SuggestionStore* store();
    // Back to none (tests).
    static void stop();
};

}  // namespace tw::browser
