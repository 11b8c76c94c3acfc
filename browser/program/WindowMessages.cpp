/*
 * Sends window messages over the bus and hands them to this process's delivery function. A
 * broadcast calls the delivery directly after the bus send, while messages from other processes
 * come in through the bus's arrived signal; both paths meet in deliver(). The shared Hub ties this
 * together, and nothing is delivered until listen() has registered the message and setDelivery()
 * has set a function.
 */
#include "browser/program/WindowMessages.h"

#include <QCoreApplication>
#include <QWidget>

#include "browser/program/ErrorReport.h"
#include "browser/program/OpenWindows.h"
#include "platform/bus/MessageBus.h"
#include "platform/bus/MessageRegistration.h"

namespace tw::browser {

using tw::platform::BusMessage;
using tw::platform::MessageBus;

namespace {

constexpr qint32 kErrRegisterMessages = static_cast<qint32>(0x800403EAu);

struct Hub {
    MessageBus* bus = nullptr;
    // Indexed by the numeric value of BusMessage, which must therefore stay within 0 to 3.
    std::array<bool, 4> registered{};
    WindowMessages::Delivery delivery;
    bool exitAll = false;
};

Hub& hub() {
    static Hub h;
    return h;
}

// What every attached window of this process does on a message, once the names are
// registered.
void deliver(BusMessage message, int command, bool fromOtherProcess) {
    Hub& h = hub();
    if (!h.registered[static_cast<int>(message)] || !h.delivery) return;
    h.delivery(message, command, fromOtherProcess);
}

MessageBus& bus() {
    Hub& h = hub();
    if (!h.bus) {
        // The application object owns the bus as its parent. When the bus is destroyed, the
        // handler below clears the pointer so that it does not dangle.
        h.bus = new MessageBus(QCoreApplication::instance());
        QObject::connect(
            h.bus, &MessageBus::arrived, h.bus,
            [](BusMessage message, qint32 command, quint32) { deliver(message, command, true); });
        QObject::connect(h.bus, &QObject::destroyed, [] { hub().bus = nullptr; });
    }
    return *h.bus;
}

void broadcast(BusMessage message, int command) {
    // Other processes first, so they work while this one does.
    bus().send(message, command);
    deliver(message, command, false);
}

}  // namespace

void WindowMessages::setDelivery(Delivery delivery) { hub().delivery = std::move(delivery); }

void WindowMessages::listen() {
    MessageBus& b = bus();
    const auto result = tw::platform::MessageRegistration::run(
        [&b](BusMessage message) { return b.listen(message); });
    hub().registered = result.registered;
    // Reported but not fatal: messages marked as registered are still delivered.
    if (result.exhausted) {
        reportError(
            QStringLiteral("0102"),
            RuntimeError{kErrRegisterMessages, QStringLiteral("Couldn't register messages."),
                         QStringLiteral("TWBR")});
    }
}

void WindowMessages::broadcastGeneral(int command) {
    if (command == kCloseAll) {
        // The flag covers both the bus send and the local delivery, and is down again before
        // exitAll() closes this process's windows.
        hub().exitAll = true;
        broadcast(BusMessage::General, command);
        hub().exitAll = false;
        return;
    }
    broadcast(BusMessage::General, command);
}

void WindowMessages::broadcastBookmarks() { broadcast(BusMessage::Bookmarks, 0); }
void WindowMessages::broadcastLinks() { broadcast(BusMessage::Links, 0); }
void WindowMessages::broadcastHistory() { broadcast(BusMessage::History, 0); }

void WindowMessages::exitAll(QWidget* window) {
    broadcastGeneral(kCloseAll);
    OpenWindows::closeAll(window);
}

bool WindowMessages::exitAllFlag() { return hub().exitAll; }

// Asking creates the bus if there is none yet.
bool WindowMessages::reachesOtherProcesses() { return bus().hasBus(); }

}  // namespace tw::browser
