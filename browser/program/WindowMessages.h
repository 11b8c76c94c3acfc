#pragma once
// The messages between browser windows. Every window of this process handles a message
// before its sender goes on; the windows of other browser processes handle it when it
// arrives over the bus. Only the message travels: receivers reload files or settings.
// Senders write their changed file first and broadcast after. What a window does on a
// message is the window's own (its delivery); this side sends and listens.
#include <functional>

#include "platform/bus/BusMessage.h"

class QWidget;

namespace tw::browser {

class WindowMessages {
public:
    // Commands of the general message.
    static constexpr int kCloseAll = 1000;
    static constexpr int kMinimizeAll = 1001;
    static constexpr int kApplyOptions = 1003;
    // The user's offline switch changed; receivers take it from the settings.
    static constexpr int kOfflineChanged = 1004;

    static void broadcastGeneral(int command);
    // The bookmark file changed.
    static void broadcastBookmarks();
    // The links file changed.
    static void broadcastLinks();
    // The history changed.
    static void broadcastHistory();

    // "Exit All": every browser window of every other process closes, then every window
    // of this one, `window` last.
    static void exitAll(QWidget* window);
    // Set while this process sends the close request, so its own windows leave closing
    // to the sender.
    static bool exitAllFlag();

    // What this process's windows do on a message, sent here or arrived from another process.
    using Delivery =
        std::function<void(tw::platform::BusMessage message, int command, bool fromOtherProcess)>;
    static void setDelivery(Delivery delivery);
    // Registers the four names with the bus, as every window's load does.
    static void listen();

    // Whether messages reach other processes (a session bus is there).
    static bool reachesOtherProcesses();
};

}  // namespace tw::browser
