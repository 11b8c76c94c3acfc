/*
 * Checks how the library's two COM classes are written to a registry store, found again and
 * removed. Registration links two branches: the ProgID key names a class id, and the CLSID key of
 * that id holds the library path under InprocServer32. The lookup follows this chain from the
 * ProgID and gives an empty string where a link is missing. Some tests read the stored values
 * directly and others go through the lookup, so both the layout and its use are covered.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/com/ComRegistration.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::ComRegistration;
using tw::platform::RegistryStore;

namespace {

const qint32 kHkcr = tw30plus::HKEY_CLASSES_ROOT;

// An absent value and one of another type both give "<missing>", which keeps them apart from a
// stored empty string and shows up in the failure message.
QString stringValue(RegistryStore& store, const QString& key, const QString& name) {
    const auto value = store.queryValue(kHkcr, key, name);
    return value && value->type == tw::platform::REG_SZ ? ComRegistration::decodeString(value->data)
                                                        : QStringLiteral("<missing>");
}

class ComRegistrationTest : public ::testing::Test {
protected:
    // Must stay above `store`, whose initializer asks it for the path. Members are destroyed in
    // reverse order, so the store goes first.
    tw::test::TestEnvironment env;
    RegistryStore store{env.registryPath()};
};

TEST_F(ComRegistrationTest, WritesTheClassEntriesOfBothClasses) {
    ASSERT_TRUE(ComRegistration::registerLibrary(store, "/opt/tw/libtw30plus.so"));
    // The id is spelled out here, so the test fails if TidewakeL is registered under another one.
    const QString tidewake = QStringLiteral("CLSID\\{D7F96A03-BA57-4F07-B848-1A32521C4B09}");
    const QString sysInfo = QStringLiteral("CLSID\\") + tw30plus::CLSID_SysInfoL;
    const struct {
        QString key;
        // An empty name means the default value of the key.
        QString name;
        QString text;
    } expected[] = {
        {tidewake, "", "TidewakeL"},
        {tidewake + "\\InprocServer32", "", "/opt/tw/libtw30plus.so"},
        {tidewake + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {tidewake + "\\ProgID", "", "tw30plus.TidewakeL"},
        {"tw30plus.TidewakeL\\CLSID", "", "{D7F96A03-BA57-4F07-B848-1A32521C4B09}"},
        {sysInfo, "", "SysInfoL"},
        {sysInfo + "\\InprocServer32", "", "/opt/tw/libtw30plus.so"},
        {sysInfo + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {sysInfo + "\\ProgID", "", "tw30plus.SysInfoL"},
        {"tw30plus.SysInfoL\\CLSID", "", tw30plus::CLSID_SysInfoL},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(stringValue(store, e.key, e.name), e.text) << e.key.toStdString();
    }
    // As stored: the text and one NUL.
    EXPECT_EQ(store.queryValue(kHkcr, tidewake, "")->data, QByteArray("TidewakeL", 10));
}

TEST_F(ComRegistrationTest, LooksUpTheLatestRegistrationWithoutRegardToCase) {
    ASSERT_TRUE(ComRegistration::registerLibrary(store, "/old/libtw30plus.so"));
    ASSERT_TRUE(ComRegistration::registerLibrary(store, "/new/place/libtw30plus.so"));
    EXPECT_EQ(ComRegistration::libraryFor(store, "TW30PLUS.tidewakel"),
              QStringLiteral("/new/place/libtw30plus.so"));
    // Qt treats null and empty strings as equal, so either passes.
    EXPECT_EQ(ComRegistration::libraryFor(store, "tw30plus.Nothing"), QString());

    // A relative name is registered as the file it names now.
    ASSERT_TRUE(ComRegistration::registerLibrary(store, "lib/libtw30plus.so"));
    // With /work as the current folder, the result is /work/lib/libtw30plus.so.
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_SysInfoL),
              QDir::currentPath() + "/lib/libtw30plus.so");
}

TEST_F(ComRegistrationTest, UnregisterLeavesNothingBehind) {
    ASSERT_TRUE(ComRegistration::registerLibrary(store, "/opt/tw/libtw30plus.so"));
    ASSERT_TRUE(ComRegistration::unregisterLibrary(store));
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL), QString());
    // The shared CLSID key stays, but empty; both ProgID keys are gone.
    EXPECT_EQ(store.subKeys(kHkcr, ""), QStringList{"CLSID"});
    EXPECT_EQ(store.subKeys(kHkcr, "CLSID"), QStringList{});
    // Nothing registered: still a success.
    EXPECT_TRUE(ComRegistration::unregisterLibrary(store));
}

TEST_F(ComRegistrationTest, BrokenChainsGiveNoLibrary) {
    // ProgID pointing at a class id without a server entry.
    ASSERT_TRUE(store.setValue(kHkcr, "tw30plus.TidewakeL\\CLSID", "", tw::platform::REG_SZ,
                               ComRegistration::encodeString("{00000000-0000-0000-0000-0000}")));
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_TidewakeL), QString());
    // A class id stored as a number is not a registration.
    ASSERT_TRUE(store.setValue(kHkcr, "tw30plus.SysInfoL\\CLSID", "", tw::platform::REG_DWORD,
                               QByteArray(4, '\0')));
    // The value exists and has data, so the lookup has to go by its type.
    EXPECT_EQ(ComRegistration::libraryFor(store, tw30plus::PROGID_SysInfoL), QString());
}

}  // namespace
