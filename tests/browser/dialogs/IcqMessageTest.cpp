// The ICQ pager request and the progress strip's share.
#include <gtest/gtest.h>

#include "browser/dialogs/IcqMessage.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

// Tests the ICQ helpers without a window: building the request address, finding the service's base
// and scaling progress. The typed fields are percent-encoded one by one, so "a&to=666" arrives as
// "a%26to%3D666" and the real "to" field stays the last one.
TEST(IcqMessage, RequestKeepsEveryFieldInItsPlace) {
    EXPECT_EQ(IcqMessage::sendAddress("http://p.example", "", "", "", "hi", "123"),
              "http://p.example/scripts/"
              "WWPMsg.dll?from=&fromemail=&subject=&body=%5BTidewakeUser%5Dhi&to=123");
    // A typed "&", "=" or "#" cannot start another field or cut the request.
    const QString a =
        IcqMessage::sendAddress("http://p.example", "a&to=666", "e@x", "s#t", "x y&z", "42");
    EXPECT_EQ(a,
              "http://p.example/scripts/WWPMsg.dll?from=a%26to%3D666&fromemail=e%40x&subject="
              "s%23t&body=%5BTidewakeUser%5Dx%20y%26z&to=42");
}

TEST(IcqMessage, ServiceFromTheEnvironment) {
    tw::test::TestEnvironment env;
    // The base loses its trailing slash because sendAddress() puts "/scripts/" straight after it.
    env.setEnv("TIDEWAKE_ICQ_URL", "http://127.0.0.1:9/");
    EXPECT_EQ(IcqMessage::serviceBase(), "http://127.0.0.1:9");
    // With a null value there must still be a usable base.
    env.setEnv("TIDEWAKE_ICQ_URL", QString());
    EXPECT_FALSE(IcqMessage::serviceBase().isEmpty());
    EXPECT_FALSE(IcqMessage::serviceBase().endsWith('/'));
}

TEST(IcqMessage, ProgressPercent) {
    struct Case {
        int progress, maximum, expected;
    };
    // The share is rounded to the nearest whole: 1 of 3 is 33, 2 of 3 is 67. A maximum of zero or
    // below gives 0, and results are held between 0 and 100.
    const Case cases[] = {{0, 100, 0}, {50, 100, 50}, {1, 3, 33},      {2, 3, 67},
                          {5, 0, 0},   {5, -1, 0},    {150, 100, 100}, {-1, 100, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IcqMessage::progressPercent(c.progress, c.maximum), c.expected)
            << c.progress << "/" << c.maximum;
    }
}
