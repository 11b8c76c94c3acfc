/*
 * Checks that LibraryLoader finds the shared library through the registry store and creates
 * objects from it, and that a failure gives null with a telling reason. Both tests use
 * ComRegistration to write the registration into the fixture's store, then call the loader on that
 * same store. The failure test walks a table of cases, with each registration replacing the one
 * before.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "platform/com/ComRegistration.h"
#include "platform/com/LibraryLoader.h"
#include "platform/registry/RegistryStore.h"
#include "setup/Installer.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/SysInfoL.h"
#include "tw30plus/TidewakeL.h"

using tw::platform::ComRegistration;
using tw::platform::LibraryLoader;
using tw::platform::RegistryStore;
using tw::test::stageDir;

namespace {

class LibraryLoaderTest : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    // Declared after env because its path comes from there; destruction runs in reverse, so the
    // store goes before the environment.
    RegistryStore store{env.registryPath()};
};

TEST_F(LibraryLoaderTest, RegisteredLibraryCreatesBothObjects) {
    const QString library = stageDir() + "/libtw30plus.so";
    ASSERT_TRUE(QFileInfo::exists(library)) << "libtw30plus.so is not built";
    ASSERT_TRUE(ComRegistration::registerLibrary(store, library));

    QString error;
    std::unique_ptr<TidewakeL> object(LibraryLoader::createTidewakeL(store, &error));
    ASSERT_TRUE(object) << error.toStdString();
    object->Init("Tidewake Browser", "tidewake.exe", env.programFolder(),
                 tw::setup::Installer::appVersion());
    EXPECT_EQ(object->Version(), tw::setup::Installer::libVersion());

    std::unique_ptr<SysInfoL> info(LibraryLoader::createSysInfoL(store, &error));
    ASSERT_TRUE(info) << error.toStdString();
    EXPECT_FALSE(info->TempDir().isEmpty());
}

TEST_F(LibraryLoaderTest, FailsWithAReasonWhenTheLibraryCannotServe) {
    const QString notALibrary = env.root() + "/libtw30plus.so";
    {
        // The inner block closes the file, so its bytes are written out before the loader opens
        // it.
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a shared object\n");
    }
    // A real shared library, so loading works and only the lookup of the creating function fails.
    const QString otherLibrary = stageDir() + "/libtwdialogs.so";
    const struct {
        QString registered;  // empty: not registered at all
        QString reason;
    } cases[] = {
        {"", "tw30plus.TidewakeL is not registered"},
        {env.root() + "/gone/libtw30plus.so", "does not exist: " + env.root() + "/gone/"},
        {notALibrary, "cannot load " + notALibrary},
        {otherLibrary, "has no tw30plus_CreateTidewakeL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered.toStdString());
        // Clears the previous case's entry; this must also succeed in the first round, when
        // nothing is registered yet.
        ASSERT_TRUE(ComRegistration::unregisterLibrary(store));
        if (!c.registered.isEmpty()) {
            ASSERT_TRUE(ComRegistration::registerLibrary(store, c.registered));
        }
        QString error;
        EXPECT_EQ(LibraryLoader::createTidewakeL(store, &error), nullptr);
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}

}  // namespace
