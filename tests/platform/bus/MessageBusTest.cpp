// The messages between processes on a real session bus (the tests run inside
// dbus-run-session). Two buses on one connection pose as two processes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <algorithm>
#include <tuple>

#include "platform/bus/MessageBus.h"

using tw::platform::BusMessage;
using tw::platform::MessageBus;

namespace {

class Bus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "these tests need a session bus: run them inside dbus-run-session";
    }

    // A bus posing as process `pid`. Buses live to the end of the run: the connection
    // forgets a deleted receiver only later, and a new one at the same address would be
    // forgotten with it.
    static MessageBus& makeBus(quint32 pid) {
        return *new MessageBus(QDBusConnection::sessionBus(), pid, QCoreApplication::instance());
    }

    // Listens for all four, as a browser window's load registers them.
    static void listenAll(MessageBus& bus) {
        for (BusMessage m : tw::platform::kBusMessages) ASSERT_TRUE(bus.listen(m));
    }

    static void dbusSend(const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral("dbus-send"),
                QStringList{"--session", "--type=signal", "/org/halvorn/Tidewake"} + arguments);
        ASSERT_TRUE(p.waitForFinished(10000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
};

struct Arrival {
    BusMessage message;
    qint32 command;
    quint32 pid;
    bool operator==(const Arrival&) const = default;
};

// What a spy caught, in message order: signals of one sender may be handed over in any order.
QList<Arrival> arrivals(const QSignalSpy& spy) {
    // Deliveries to other receivers of the same signal may still be queued.
    QCoreApplication::processEvents();
    QList<Arrival> list;
    for (const QList<QVariant>& args : spy) {
        list.append({args[0].value<BusMessage>(), args[1].toInt(), args[2].toUInt()});
    }
    std::sort(list.begin(), list.end(), [](const Arrival& a, const Arrival& b) {
        return std::tie(a.message, a.command, a.pid) < std::tie(b.message, b.command, b.pid);
    });
    return list;
}

TEST_F(Bus, EachMessageReachesTheOtherProcessButNotTheSender) {
    MessageBus& first = makeBus(111);
    MessageBus& second = makeBus(222);
    listenAll(first);
    listenAll(second);
    QSignalSpy atFirst(&first, &MessageBus::arrived);
    QSignalSpy atSecond(&second, &MessageBus::arrived);

    ASSERT_TRUE(first.send(BusMessage::Bookmarks));
    ASSERT_TRUE(first.send(BusMessage::Links));
    ASSERT_TRUE(first.send(BusMessage::History));
    ASSERT_TRUE(first.send(BusMessage::General, 1001));
    while (atSecond.size() < 4) ASSERT_TRUE(atSecond.wait(10000));

    EXPECT_EQ(arrivals(atSecond), (QList<Arrival>{{BusMessage::Bookmarks, 0, 111},
                                                  {BusMessage::Links, 0, 111},
                                                  {BusMessage::History, 0, 111},
                                                  {BusMessage::General, 1001, 111}}));
    // Both buses share the connection: the sender has been handed each signal too.
    EXPECT_TRUE(arrivals(atFirst).isEmpty());

    ASSERT_TRUE(second.send(BusMessage::General, 1000));
    ASSERT_TRUE(atFirst.wait(10000));
    EXPECT_EQ(arrivals(atFirst), (QList<Arrival>{{BusMessage::General, 1000, 222}}));
    EXPECT_EQ(arrivals(atSecond).size(), 4);
}

TEST_F(Bus, AnOutsideClientReachesEveryProcess) {
    MessageBus& first = makeBus(111);
    MessageBus& second = makeBus(222);
    listenAll(first);
    listenAll(second);
    QSignalSpy atFirst(&first, &MessageBus::arrived);
    QSignalSpy atSecond(&second, &MessageBus::arrived);

    // A general message without its command number does not match and is dropped.
    dbusSend({"org.halvorn.Tidewake.Messages.twSMsgGeneral", "uint32:7"});
    dbusSend({"org.halvorn.Tidewake.Messages.twSMsgGeneral", "int32:1003", "uint32:7"});
    dbusSend({"org.halvorn.Tidewake.Messages.twSMsgLnk", "uint32:222"});
    while (atFirst.size() < 2) ASSERT_TRUE(atFirst.wait(10000));

    EXPECT_EQ(arrivals(atFirst),
              (QList<Arrival>{{BusMessage::Links, 0, 222}, {BusMessage::General, 1003, 7}}));
    // The links message named the second as its sender: it has handled it already.
    EXPECT_EQ(arrivals(atSecond), (QList<Arrival>{{BusMessage::General, 1003, 7}}));
}

TEST_F(Bus, OnlyListenedMessagesArriveAndStoppingEndsThem) {
    MessageBus& sender = makeBus(111);
    MessageBus& receiver = makeBus(222);
    MessageBus& marker = makeBus(333);
    ASSERT_TRUE(receiver.listen(BusMessage::History));
    ASSERT_TRUE(marker.listen(BusMessage::History));
    ASSERT_TRUE(marker.listen(BusMessage::Links));
    QSignalSpy atReceiver(&receiver, &MessageBus::arrived);
    QSignalSpy atMarker(&marker, &MessageBus::arrived);

    sender.send(BusMessage::Links);
    sender.send(BusMessage::History);
    while (atReceiver.isEmpty()) ASSERT_TRUE(atReceiver.wait(10000));
    while (atMarker.size() < 2) ASSERT_TRUE(atMarker.wait(10000));
    EXPECT_EQ(arrivals(atReceiver), (QList<Arrival>{{BusMessage::History, 0, 111}}));

    receiver.stopListening();
    EXPECT_FALSE(receiver.listening(BusMessage::History));
    sender.send(BusMessage::History);
    while (atMarker.size() < 3) ASSERT_TRUE(atMarker.wait(10000));
    EXPECT_EQ(arrivals(atReceiver).size(), 1);
}

TEST_F(Bus, WithoutABusOnlyThisProcessIsReached) {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/tidewake-bus"), QStringLiteral("tw-no-bus"));
    MessageBus alone(none, 111);
    EXPECT_FALSE(alone.hasBus());
    // Nothing to register with and nobody else to tell: neither is a failure.
    for (BusMessage m : tw::platform::kBusMessages) EXPECT_TRUE(alone.listen(m));
    EXPECT_TRUE(alone.send(BusMessage::General, 1001));
    QDBusConnection::disconnectFromBus(QStringLiteral("tw-no-bus"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
