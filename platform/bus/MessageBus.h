#pragma once
// The messages between browser processes, carried as signals on the user's D-Bus session
// bus. Each signal names the process that sent it, so a process can tell its own
// messages (which it has already handled) from those of others. Any D-Bus client can
// send them, dbus-send included:
//   dbus-send --session --type=signal /org/halvorn/Tidewake
//       org.halvorn.Tidewake.Messages.twSMsgGeneral int32:1001 uint32:0
// Without a session bus nothing leaves the process and nothing arrives.
#include <QDBusConnection>
#include <QObject>
#include <array>

#include "platform/bus/BusMessage.h"

namespace tw::platform {

class MessageBus : public QObject {
    Q_OBJECT
public:
    static const QString kPath;       // "/org/halvorn/Tidewake"
    static const QString kInterface;  // "org.halvorn.Tidewake.Messages"

    // On the session bus, as this process.
    explicit MessageBus(QObject* parent = nullptr);
    // On a given connection, as the process `ownPid` (tests pose as several processes).
    MessageBus(const QDBusConnection& connection, quint32 ownPid, QObject* parent = nullptr);
    ~MessageBus() override;

    // Whether a session bus is there to reach other processes.
    bool hasBus() const { return connection_.isConnected(); }
    quint32 ownPid() const { return ownPid_; }

    // Starts taking `message` from other processes. True when it is taken, and also when
    // there is no bus (then only this process is reached, which needs no listening).
    bool listen(BusMessage message);
    bool listening(BusMessage message) const { return listening_[index(message)]; }
    void stopListening();

    // Sends to every other process. True when the signal left, or when there is no bus
    // and so no other process to tell.
    bool send(BusMessage message, qint32 command = 0);

signals:
    // A message from another process (never one this process sent).
    void arrived(tw::platform::BusMessage message, qint32 command, quint32 senderPid);

private slots:
    void twSMsgBmk(uint pid);
    void twSMsgLnk(uint pid);
    void twSMsgHst(uint pid);
    void twSMsgGeneral(int command, uint pid);

private:
    static int index(BusMessage m) { return static_cast<int>(m); }
    void take(BusMessage message, qint32 command, uint pid);
    static QString signatureOf(BusMessage message);
    static const char* slotOf(BusMessage message);

    QDBusConnection connection_;
    quint32 ownPid_;
    std::array<bool, 4> listening_{};
};

}  // namespace tw::platform
