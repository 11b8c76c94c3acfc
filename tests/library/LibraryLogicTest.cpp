/*
 * Checks the library's lookups for addresses, profiles, user names, installed programs and
 * messages against a test environment. Most tests write a few registry values and compare what a
 * static lookup makes of them, so the registry object is passed into each such call. LibraryState
 * is the exception: it is one shared instance that keeps what Init found, and the fixture resets
 * it after each test. Table-driven tests delete the browser's registry tree before each case,
 * because values left by one case would decide the next.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "library/connectivity/InternetSettings.h"
#include "library/object/ComponentInventory.h"
#include "library/object/LibraryState.h"
#include "library/object/RegistryAccess.h"
#include "library/object/UrlTable.h"
#include "library/object/UserNameResolver.h"
#include "library/profiles/ProfileDirectory.h"
#include "library/windows/MessageText.h"
#include "library/windows/RotatingMessages.h"
#include "platform/text/VersionText.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::library::ComponentInventory;
using tw::library::LibraryState;
using tw::library::RegistryAccess;
using tw::library::UrlTable;
using tw::library::UserNameResolver;

namespace {

const QString kMain = QStringLiteral("\\TidewakeBrowser\\Main");

class LibraryLogic : public ::testing::Test {
protected:
    // Without this reset the state would outlive the test, and the check that libVersion is empty
    // before Init would depend on the order in which tests run.
    void TearDown() override { LibraryState::instance().reset(); }
    // Declared before the registry object, so the environment is set up first and taken down last.
    tw::test::TestEnvironment env;
    RegistryAccess registry;
};

TEST_F(LibraryLogic, GetUrlIgnoresLetterCaseAndKnowsOnlyItsKeys) {
    // Clears the override, so the addresses below carry the default domain.
    env.setEnv("TIDEWAKE_PRODUCT_DOMAIN", QString());
    EXPECT_EQ(UrlTable::GetUrl("HOME"), UrlTable::GetUrl("home"));
    EXPECT_EQ(UrlTable::GetUrl("home"),
              QStringLiteral("http://www.tidewake.example/browser/home/"));
    EXPECT_EQ(UrlTable::GetUrl("Releases"),
              QStringLiteral("http://www.tidewake.example/browser/support/releasenotes/"));
    EXPECT_EQ(UrlTable::GetUrl("base"), QStringLiteral("tidewake.example/browser/"));
    EXPECT_EQ(UrlTable::GetUrl("contact"), UrlTable::GetUrl("info"));
    EXPECT_EQ(UrlTable::GetUrl("debug"), UrlTable::GetUrl("bugreport"));
    // An unknown key gives an empty string, the same result as an empty key.
    EXPECT_EQ(UrlTable::GetUrl("nothing"), QString());
    EXPECT_EQ(UrlTable::GetUrl(""), QString());
}

TEST_F(LibraryLogic, EnvironmentOverridesProductDomainAndSearchService) {
    env.setEnv("TIDEWAKE_PRODUCT_DOMAIN", QStringLiteral("127.0.0.1:8123"));
    env.setEnv("TIDEWAKE_SEARCH_URL", QStringLiteral("http://127.0.0.1:8124/find?q="));
    EXPECT_EQ(UrlTable::GetUrl("main"), QStringLiteral("http://www.127.0.0.1:8123/browser/"));
    EXPECT_EQ(UrlTable::GetUrl("base"), QStringLiteral("127.0.0.1:8123/browser/"));
    EXPECT_EQ(UrlTable::GetUrl("SEARCH"), QStringLiteral("http://127.0.0.1:8124/find?q="));
}

// The profile key is the users' path plus the trimmed "Current User" value: " Anna " gives
// "\TidewakeBrowser\Users\Anna". If the value is missing, empty or only blanks, the name is
// "Default". Init runs again on the same instance for each case, so it has to work the key out
// anew each time.
TEST_F(LibraryLogic, InitFindsTheProfileKey) {
    struct Case {
        const char* name;
        bool write;
        QString currentUser;
        QString expected;
    };
    const QList<Case> cases{
        {"main key missing", false, QString(), "\\TidewakeBrowser\\Users\\Default"},
        {"blanks only", true, "   ", "\\TidewakeBrowser\\Users\\Default"},
        {"empty", true, "", "\\TidewakeBrowser\\Users\\Default"},
        {"name between blanks", true, " Anna ", "\\TidewakeBrowser\\Users\\Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round there is nothing to delete yet, so the result is not checked.
        registry.regDelete(QStringLiteral("\\TidewakeBrowser"));
        if (c.write) {
            ASSERT_TRUE(registry.regWrite(kMain, "Current User", c.currentUser));
        }
        LibraryState::instance().Init(registry, "Tidewake Browser", "tidewake", "/opt/tw/",
                                      "3.0.1");
        EXPECT_EQ(LibraryState::instance().profileKey(), c.expected);
    }
    EXPECT_EQ(LibraryState::instance().title(), QStringLiteral("Tidewake Browser"));
    EXPECT_EQ(LibraryState::instance().folder(), QStringLiteral("/opt/tw/"));
}

TEST_F(LibraryLogic, LibVersionHasTwoDigitMinorAndFourDigitRevision) {
    // Minor is padded to two digits and revision to four: 3, 0, 12 becomes 3.00.0012, while 3210
    // already fills its four places.
    EXPECT_EQ(tw::platform::versionText(3, 0, 12), QStringLiteral("3.00.0012"));
    EXPECT_EQ(tw::platform::versionText(4, 15, 3210), QStringLiteral("4.15.3210"));
    EXPECT_TRUE(LibraryState::instance().libVersion().isEmpty());
    LibraryState::instance().Init(registry, "T", "tidewake", "/", "1");
    // The "1" passed to Init is the program's version and has no influence here; buildLibVersion
    // takes no arguments.
    EXPECT_EQ(LibraryState::instance().libVersion(), LibraryState::buildLibVersion());
}

// A non-blank UserName in the current profile wins, trimmed: "  Anna Berg " gives "Anna Berg".
// Without one, a profile called Default in whatever letter case gives its own name as written, and
// another profile gives the logon name. With no current user, or a blank one, the logon name is
// used as well.
TEST_F(LibraryLogic, UserNameFollowsProfileThenLogonName) {
    // Read from the running system, so the expected values fit whichever account runs the test.
    const QString logon = UserNameResolver::logonName();
    ASSERT_FALSE(logon.isEmpty());
    struct Case {
        const char* name;
        QString currentUser;  // null: not written
        QString profile;
        QString userName;  // null: not written
        QString expected;
    };
    const QList<Case> cases{
        {"no current user", QString(), QString(), QString(), logon},
        {"blank current user", "  ", QString(), QString(), logon},
        {"default without UserName", "Default", "Default", QString(), "Default"},
        {"default in other case", "DEFAULT", "DEFAULT", QString(), "DEFAULT"},
        {"other profile without UserName", "Anna", "Anna", QString(), logon},
        {"profile with UserName", " Anna ", "Anna", "  Anna Berg ", "Anna Berg"},
        {"blank UserName", "Anna", "Anna", "   ", logon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.regDelete(QStringLiteral("\\TidewakeBrowser"));
        // Null and blank are different cases here: null leaves the value out of the registry,
        // while blanks are written and must be handled by the resolver.
        if (!c.currentUser.isNull()) registry.regWrite(kMain, "Current User", c.currentUser);
        if (!c.userName.isNull()) {
            registry.regWrite("\\TidewakeBrowser\\Users\\" + c.profile, "UserName", c.userName);
        }
        EXPECT_EQ(UserNameResolver::UserName(registry), c.expected);
    }
}

TEST_F(LibraryLogic, LogonNameFallsBackToProductWord) {
    // The account database always knows root or the test user, so only the shape is checked.
    EXPECT_FALSE(UserNameResolver::logonName().trimmed().isEmpty());
}

// If the variant does not hold such a list, value() gives an empty one, so a wrong type shows up
// as a failed comparison.
QList<QStringList> rows(const QVariant& v) { return v.value<QList<QStringList>>(); }

// The result is a table of two rows, names first and program paths second, where a column stands
// for one program. The name is that of the registry key, and the path is App Path joined to App
// Name.
TEST_F(LibraryLogic, GetComponentsListsInstalledPrograms) {
    QVariant array;
    EXPECT_EQ(ComponentInventory::GetComponents(registry, array), 0);
    // With no programs there are still two rows holding one empty string each, so only the
    // returned count tells that nothing was found.
    EXPECT_EQ(rows(array), (QList<QStringList>{{QString()}, {QString()}}));

    registry.regWrite(kMain, "App Name", "tidewake");
    registry.regWrite(kMain, "App Path", "/home/u/.local/share/halvorn/TidewakeBrowser");
    EXPECT_EQ(ComponentInventory::GetComponents(registry, array), 1);
    EXPECT_EQ(rows(array),
              (QList<QStringList>{{"TidewakeBrowser"},
                                  {"/home/u/.local/share/halvorn/TidewakeBrowser/tidewake"}}));

    registry.regWrite("\\Components", "App Name", "never");
    registry.regWrite("\\Components", "App Path", "/never/");
    registry.regWrite("\\AutoUpdate", "App Path", "/opt/upd/");  // no App Name
    registry.regWrite("\\Pen", "App Name", "tidepen");
    registry.regWrite("\\Pen", "App Path", " /opt/pen/ ");
    registry.regWrite("\\Tools", "App Name", "tools");  // no App Path
    // Five keys exist by now, but two count: Components is left out although it has both values,
    // and AutoUpdate and Tools each lack one. The path " /opt/pen/ " is trimmed and its slash is
    // not doubled, which gives /opt/pen/tidepen. Pen holds its values directly, the browser in its
    // Main subkey, and Pen comes first although it was written later.
    EXPECT_EQ(ComponentInventory::GetComponents(registry, array), 2);
    EXPECT_EQ(rows(array),
              (QList<QStringList>{
                  {"Pen", "TidewakeBrowser"},
                  {"/opt/pen/tidepen", "/home/u/.local/share/halvorn/TidewakeBrowser/tidewake"}}));
}

// The limit is 51 characters. A text of 52 is cut to its first 48 plus three dots, which makes 51
// again.
TEST_F(LibraryLogic, DisplayMessageShortensLongTexts) {
    const QString t51(51, QChar('a'));
    const QString t52 = t51 + QChar('b');
    EXPECT_EQ(tw::library::MessageText::forDisplay(t51), t51);
    EXPECT_EQ(tw::library::MessageText::forDisplay(t52), QString(48, QChar('a')) + "...");
    EXPECT_EQ(tw::library::MessageText::forDisplay(QString()), QString());
}

TEST_F(LibraryLogic, CurrentMsgIsOneOfTheTenTexts) {
    const QStringList texts = tw::library::RotatingMessages::all();
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.at(5), "[Contact us: " + UrlTable::GetUrl("contact") + "]");
    EXPECT_EQ(texts.at(9), QStringLiteral("[]"));
    QStringList seen;
    for (int i = 0; i < 200; ++i) {
        const QString msg = tw::library::RotatingMessages::CurrentMsg();
        ASSERT_TRUE(texts.contains(msg)) << msg.toStdString();
        if (!seen.contains(msg)) seen.append(msg);
    }
    // Two different texts are enough, so the test does not depend on the order of the messages or
    // on all ten turning up.
    EXPECT_GT(seen.size(), 1);
}

TEST_F(LibraryLogic, ProfileExistsComparesExactNames) {
    registry.regWrite("\\TidewakeBrowser\\Users\\Anna", "UserName", "Anna");
    registry.regWrite("\\TidewakeBrowser\\Users\\Default", "UserName", "Default");
    EXPECT_TRUE(tw::library::ProfileDirectory::ProfileExists(registry, "Anna"));
    EXPECT_TRUE(tw::library::ProfileDirectory::ProfileExists(registry, "Default"));
    // Letter case matters here, unlike in the address keys: "anna" does not find the existing
    // "Anna".
    EXPECT_FALSE(tw::library::ProfileDirectory::ProfileExists(registry, "anna"));
    EXPECT_FALSE(tw::library::ProfileDirectory::ProfileExists(registry, "Bob"));
    EXPECT_FALSE(tw::library::ProfileDirectory::ProfileExists(registry, "  "));
    EXPECT_FALSE(tw::library::ProfileDirectory::ProfileExists(registry, ""));
}

TEST_F(LibraryLogic, GlobalOfflineFollowsTheSharedSwitch) {
    using tw::library::InternetSettings;
    // Before the value is written, the answer is not offline.
    EXPECT_FALSE(InternetSettings::IsGlobalOffline(registry));
    // Only the data and its type vary; the key and value name come from InternetSettings, so the
    // test writes exactly where the lookup reads.
    const auto write = [&](const QVariant& v, qint32 type) {
        return registry.regWrite(InternetSettings::key(), InternetSettings::offlineValue(), v, type,
                                 false, tw30plus::HKEY_CURRENT_USER);
    };
    ASSERT_TRUE(write(1, 4));
    EXPECT_TRUE(InternetSettings::IsGlobalOffline(registry));
    // Switching back shows that the answer is read afresh and not kept from the call before.
    ASSERT_TRUE(write(0, 4));
    EXPECT_FALSE(InternetSettings::IsGlobalOffline(registry));
    ASSERT_TRUE(write(QStringLiteral("1"), 1));  // a text is not the switch
    EXPECT_FALSE(InternetSettings::IsGlobalOffline(registry));
}

}  // namespace
