// Registering the four names: retries and the one shared budget of ten tries.
#include <gtest/gtest.h>

#include <QList>
#include <QMap>

#include "platform/bus/MessageRegistration.h"

using tw::platform::BusMessage;
using tw::platform::MessageRegistration;

namespace {
struct Case {
    const char* name;
    QMap<BusMessage, int> failuresBeforeSuccess;  // a name not listed succeeds at once
    int attempts;
    bool exhausted;
    std::array<bool, 4> registered;
    QList<BusMessage> order;  // the names as they were tried
};

class Registration : public ::testing::TestWithParam<Case> {};

TEST_P(Registration, TriesInOrderWithinTheBudget) {
    const Case& c = GetParam();
    QMap<BusMessage, int> failuresLeft = c.failuresBeforeSuccess;
    QList<BusMessage> tried;
    const auto result = MessageRegistration::run([&](BusMessage m) {
        tried.append(m);
        if (failuresLeft.value(m, 0) > 0) {
            --failuresLeft[m];
            return false;
        }
        return true;
    });
    EXPECT_EQ(result.attempts, c.attempts);
    EXPECT_EQ(result.exhausted, c.exhausted);
    EXPECT_EQ(result.registered, c.registered);
    EXPECT_EQ(tried, c.order);
}

using B = BusMessage;
const B kBmk = B::Bookmarks, kLnk = B::Links, kHst = B::History, kGen = B::General;

INSTANTIATE_TEST_SUITE_P(
    Cases, Registration,
    ::testing::Values(
        Case{"AllAtOnce", {}, 4, false, {true, true, true, true}, {kBmk, kLnk, kHst, kGen}},
        Case{"RetriedName",
             {{kLnk, 2}},
             6,
             false,
             {true, true, true, true},
             {kBmk, kLnk, kLnk, kLnk, kHst, kGen}},
        // The first name never registers: ten tries of it, the others are never tried.
        Case{"BudgetSpentOnFirst",
             {{kBmk, 100}},
             10,
             true,
             {false, false, false, false},
             QList<B>(10, kBmk)},
        // The tenth try succeeds and still ends the registration as failed.
        Case{"TenthTrySucceeds",
             {{kBmk, 3}, {kGen, 3}},
             10,
             true,
             {true, true, true, true},
             {kBmk, kBmk, kBmk, kBmk, kLnk, kHst, kGen, kGen, kGen, kGen}},
        Case{"LastNameLeftUnregistered",
             {{kHst, 4}, {kGen, 9}},
             10,
             true,
             {true, true, true, false},
             {kBmk, kLnk, kHst, kHst, kHst, kHst, kHst, kGen, kGen, kGen}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace
