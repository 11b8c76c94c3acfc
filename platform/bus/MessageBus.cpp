/*
 * Carries messages between processes as D-Bus signals. send() broadcasts a signal with this
 * process's pid as its last argument; listen() connects the matching private slot, and the slots
 * hand their arguments to take(), which drops this process's own messages and emits arrived() for
 * the rest. For each message the signal name, signatureOf() and slotOf() have to agree, or its
 * signals do not reach the slot.
 */
#include "platform/bus/MessageBus.h"

#include <QCoreApplication>
#include <QDBusMessage>

namespace tw::platform {

const QString MessageBus::kPath = QStringLiteral("/org/halvorn/Tidewake");
const QString MessageBus::kInterface = QStringLiteral("org.halvorn.Tidewake.Messages");

MessageBus::MessageBus(QObject* parent)
    : MessageBus(QDBusConnection::sessionBus(),
                 static_cast<quint32>(QCoreApplication::applicationPid()), parent) {}

MessageBus::MessageBus(const QDBusConnection& connection, quint32 ownPid, QObject* parent)
    : QObject(parent), connection_(connection), ownPid_(ownPid) {
    // Lets the enum travel through queued connections as an argument of arrived().
    qRegisterMetaType<tw::platform::BusMessage>("tw::platform::BusMessage");
}

MessageBus::~MessageBus() { stopListening(); }

// In D-Bus notation i is a signed and u an unsigned 32-bit integer: General carries command and
// pid, the others the pid alone.
QString MessageBus::signatureOf(BusMessage message) {
    return message == BusMessage::General ? QStringLiteral("iu") : QStringLiteral("u");
}

const char* MessageBus::slotOf(BusMessage message) {
    switch (message) {
        case BusMessage::Bookmarks:
            return SLOT(twSMsgBmk(uint));
        case BusMessage::Links:
            return SLOT(twSMsgLnk(uint));
        case BusMessage::History:
            return SLOT(twSMsgHst(uint));
        case BusMessage::General:
            break;
    }
    return SLOT(twSMsgGeneral(int, uint));
}

bool MessageBus::listen(BusMessage message) {
    if (!hasBus()) return true;
    // An existing connection counts as success; a failed connect leaves the flag false, so a later
    // call tries again.
    if (listening_[index(message)]) return true;
    // Any sender: the update program and outside tools send too.
    listening_[index(message)] =
        connection_.connect(QString(), kPath, kInterface, busMessageName(message),
                            signatureOf(message), this, slotOf(message));
    return listening_[index(message)];
}

void MessageBus::stopListening() {
    for (BusMessage message : kBusMessages) {
        if (!listening_[index(message)]) continue;
        connection_.disconnect(QString(), kPath, kInterface, busMessageName(message),
                               signatureOf(message), this, slotOf(message));
        listening_[index(message)] = false;
    }
}

bool MessageBus::send(BusMessage message, qint32 command) {
    if (!hasBus()) return true;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, busMessageName(message));
    // Command 1001 from pid 4242 goes out as (1001, 4242) for General; for the others the command
    // is dropped and only (4242) is sent.
    if (message == BusMessage::General) signal << command;
    signal << static_cast<uint>(ownPid_);
    return connection_.send(signal);
}

void MessageBus::take(BusMessage message, qint32 command, uint pid) {
    // This process handled its own message before sending it.
    if (pid == ownPid_) return;
    emit arrived(message, command, pid);
}

void MessageBus::twSMsgBmk(uint pid) { take(BusMessage::Bookmarks, 0, pid); }
void MessageBus::twSMsgLnk(uint pid) { take(BusMessage::Links, 0, pid); }
void MessageBus::twSMsgHst(uint pid) { take(BusMessage::History, 0, pid); }
void MessageBus::twSMsgGeneral(int command, uint pid) { take(BusMessage::General, command, pid); }

}  // namespace tw::platform
