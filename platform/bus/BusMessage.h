#pragma once
// The four messages every browser window and the update program listen for. None carries
// data beyond the general message's command number; receivers reload files or settings.
#include <QString>
#include <array>

namespace tw::platform {

enum class BusMessage { Bookmarks = 0, Links = 1, History = 2, General = 3 };

// In the order they are registered.
inline constexpr std::array<BusMessage, 4> kBusMessages = {
    BusMessage::Bookmarks, BusMessage::Links, BusMessage::History, BusMessage::General};

// The message's registered name, also the member name of its D-Bus signal.
inline QString busMessageName(BusMessage message) {
    switch (message) {
        case BusMessage::Bookmarks:
            return QStringLiteral("twSMsgBmk");
        case BusMessage::Links:
            return QStringLiteral("twSMsgLnk");
        case BusMessage::History:
            return QStringLiteral("twSMsgHst");
        case BusMessage::General:
            break;
    }
    return QStringLiteral("twSMsgGeneral");
}

}  // namespace tw::platform
