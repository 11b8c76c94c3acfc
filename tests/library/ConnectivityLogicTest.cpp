/*
 * Checks two decisions about being online: whether the kernel's route tables hold a usable default
 * route, and whether the user should then be asked to switch to online mode. The route tests feed
 * table text straight to the parsers, then go through files in a folder that an environment
 * variable can replace. The connection tests pass lambdas for the probe and the question, so
 * neither a network nor a dialog is needed, and follow the "Connection Check" value through the
 * registry. That value steers the next call, so the loops store a fresh one for each case.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "library/connectivity/ConnectionCheck.h"
#include "library/connectivity/DefaultRoute.h"
#include "library/object/LibraryState.h"
#include "library/object/RegistryAccess.h"
#include "tests/support/TestEnvironment.h"

using tw::library::ConnectionCheck;
using tw::library::DefaultRoute;
using tw::library::LibraryState;
using tw::library::RegistryAccess;

namespace {

const QByteArray kIpv4Heading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const QByteArray kIpv4Lan = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// IPv6 rows come without a heading and put the flags just before the interface name. The prefix
// length is hex too: 40 means 64 bits.
const QByteArray kIpv6Lan =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";
// The kernel always lists this one: a default route that only refuses.
const QByteArray kIpv6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

// Destination and mask are both zero, which makes this row a default route; the gateway 010200C0
// reads as 192.0.2.1. The flags are hex text, so a case can combine the bits 1 (up), 2 (gateway)
// and 200 (reject).
QByteArray ipv4Default(const char* flags) {
    return QByteArray("eth0\t00000000\t010200C0\t") + flags + "\t0\t0\t0\t00000000\t0\t0\t0\n";
}

QByteArray ipv6Default(const char* flags) {
    return QByteArray(
               "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
               "fd000000000000000000000000000001 00000400 00000002 00000000 ") +
           flags + "     eth0\n";
}

TEST(DefaultRouteTables, Ipv4DefaultRouteMustBeUpAndUsable) {
    // Flags 0001 are enough: the route must be up, but needs no gateway bit. 0201 is up as well,
    // yet its reject bit rules it out.
    const struct {
        QByteArray table;
        bool found;
    } cases[] = {
        {kIpv4Heading + ipv4Default("0003") + kIpv4Lan, true},
        {kIpv4Heading + kIpv4Lan + ipv4Default("0001"), true},
        {kIpv4Heading + kIpv4Lan, false},
        {kIpv4Heading + ipv4Default("0002"), false},  // not up
        {kIpv4Heading + ipv4Default("0201"), false},  // reject route
        {ipv4Default("0003"), false},                 // the first line is the heading
        {kIpv4Heading, false},
        {"", false},
        {"garbage\n00000000 00000000 0001\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultRoute::ipv4TableHasDefault(c.table), c.found) << c.table.constData();
    }
}

TEST(DefaultRouteTables, Ipv6DefaultRouteMustBeUpAndUsable) {
    // The loopback row's flags 00200200 lack the up bit and carry the reject bit, so it fails on
    // both counts; 00000201 is up and fails for the reject bit alone.
    const struct {
        QByteArray table;
        bool found;
    } cases[] = {
        {kIpv6Lan + ipv6Default("00000003") + kIpv6LoopbackReject, true},
        {kIpv6Lan + kIpv6LoopbackReject, false},
        {ipv6Default("00000002"), false},
        {ipv6Default("00000201"), false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultRoute::ipv6TableHasDefault(c.table), c.found) << c.table.constData();
    }
}

TEST(DefaultRouteTables, EitherTableOfTheFolderCounts) {
    QTemporaryDir dir;
    // Opening with WriteOnly empties an existing file, so a second call replaces a table. The file
    // closes when the lambda ends, which puts the text on disk before exists() reads it.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    EXPECT_FALSE(DefaultRoute::exists(dir.path()));  // no tables at all
    write("route", kIpv4Heading + kIpv4Lan);
    write("ipv6_route", kIpv6Lan + kIpv6LoopbackReject);
    EXPECT_FALSE(DefaultRoute::exists(dir.path()));
    write("ipv6_route", kIpv6Lan + ipv6Default("00000003"));
    EXPECT_TRUE(DefaultRoute::exists(dir.path()));
    // With the IPv6 table emptied, a true result can come from the IPv4 table alone.
    write("ipv6_route", "");
    write("route", kIpv4Heading + ipv4Default("0003"));
    EXPECT_TRUE(DefaultRoute::exists(dir.path()));
}

TEST(DefaultRouteTables, EnvironmentNamesTheTablesFolder) {
    tw::test::TestEnvironment env;
    env.setEnv("TIDEWAKE_ROUTE_TABLES", env.root());
    EXPECT_EQ(DefaultRoute::tablesFolder(), env.root());
    EXPECT_TRUE(DefaultRoute::tablesOverridden());
    // A null value takes the override away again, and the folder falls back to the kernel's own.
    env.setEnv("TIDEWAKE_ROUTE_TABLES", QString());
    EXPECT_EQ(DefaultRoute::tablesFolder(), QStringLiteral("/proc/net"));
    EXPECT_FALSE(DefaultRoute::tablesOverridden());
}

// Gives each test a registry and an initialised LibraryState. That state is one shared instance,
// so TearDown resets it to keep one test's setup out of the next. stored() and store() need it
// initialised because they ask it for the profile key.
class ConnectionCheckLogic : public ::testing::Test {
protected:
    void SetUp() override {
        LibraryState::instance().Init(registry, "Tidewake Browser", "tidewake", "/opt/tw/", "3");
    }
    void TearDown() override { LibraryState::instance().reset(); }
    QVariant stored() {
        return registry.regRead(LibraryState::instance().profileKey(), "Connection Check");
    }
    void store(const QVariant& value, int type) {
        registry.regWrite(LibraryState::instance().profileKey(), "Connection Check", value, type);
    }
    // Members are built in this order, so the private environment is in place before the registry
    // object is constructed.
    tw::test::TestEnvironment env;
    RegistryAccess registry;
};

TEST_F(ConnectionCheckLogic, WithoutAConnectionNothingIsAskedOrWritten) {
    // 7 is neither 1 nor 2, so with a connection the question would be asked, and the answer below
    // would store 0. Finding 7 afterwards shows that the missing connection ended the call before
    // both steps.
    store(7, 4);
    int asked = 0;
    EXPECT_FALSE(ConnectionCheck::ConnectCheck(
        registry, [] { return false; },
        [&](const QString&) {
            ++asked;
            return ConnectionCheck::Answer{true, false, false};
        }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(stored(), QVariant(7));
}

TEST_F(ConnectionCheckLogic, StoredOneOrTwoMeansDoNotAsk) {
    // The type must fit too: the number 1 (type 4) silences the question, while the text "1" (type
    // 1) does not.
    const struct {
        QVariant value;
        int type;
        bool asks;
    } cases[] = {
        {1, 4, false}, {2, 4, false},  {0, 4, true},   {3, 4, true},
        {-1, 4, true}, {"1", 1, true}, {"x", 1, true},
    };
    for (const auto& c : cases) {
        store(c.value, c.type);
        bool asked = false;
        ConnectionCheck::ConnectCheck(
            registry, [] { return true; },
            [&](const QString&) {
                asked = true;
                return ConnectionCheck::Answer{};
            });
        EXPECT_EQ(asked, c.asks) << c.value.toString().toStdString();
    }
}

TEST_F(ConnectionCheckLogic, AnswerDecidesResultAndStoredValue) {
    // The first flag alone is the result. The other two pick the stored number: the second gives 1
    // even when the third is set as well, the third by itself gives 2, and neither gives 0.
    const struct {
        ConnectionCheck::Answer answer;
        bool result;
        int value;
    } cases[] = {
        {{true, true, true}, true, 1},  // both ticked: this session only
        {{false, false, false}, false, 0}, {{true, false, false}, true, 0},
        {{false, false, true}, false, 2},  {{false, true, false}, false, 1},
    };
    for (const auto& c : cases) {
        // The case before may have left 1 or 2, which would suppress the question; 0 makes sure it
        // is asked.
        store(0, 4);
        QString message;
        EXPECT_EQ(ConnectionCheck::ConnectCheck(
                      registry, [] { return true; },
                      [&](const QString& text) {
                          message = text;
                          return c.answer;
                      }),
                  c.result);
        EXPECT_EQ(stored(), QVariant(c.value));
        EXPECT_EQ(message, QStringLiteral("An Internet connection has been detected.\nWould you "
                                          "like to switch your browser to\nOnline Surfing mode?"));
    }
}

TEST_F(ConnectionCheckLogic, MissingValueAsksAndWritesTheProfileKey) {
    EXPECT_TRUE(RegistryAccess::isMissing(stored()));
    ConnectionCheck::ConnectCheck(
        registry, [] { return true; },
        [](const QString&) {
            return ConnectionCheck::Answer{false, false, true};
        });
    // The key is spelled out here instead of taken from profileKey(), so a change in how it is
    // built shows up. The blank in "Tidewake Browser" is not part of it.
    EXPECT_EQ(registry.regRead("\\TidewakeBrowser\\Users\\Default", "Connection Check"),
              QVariant(2));
}

}  // namespace
