/*
 * Makes sure the shared library object exists and hands it the program's name, folder and version.
 * Without an object the user gets an error message and the caller gets false.
 */
#include "browser/program/LibraryInit.h"

#include "browser/program/Module1.h"
#include "platform/com/LibraryLoader.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/registry/RegistryStore.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

bool initLibrary() {
    Module1& m = module1();
    if (!m.libraryObject) {
        tw::platform::RegistryStore store;
        QString error;
        m.libraryObject = tw::platform::LibraryLoader::createTidewakeL(store, &error);
    }
    if (!m.libraryObject) {
        tw::platform::Dialogs::instance().messageBox(
            QStringLiteral("The Tidewake Library is not properly registered. ") + m.lineBreak +
                QStringLiteral("Please uninstall and reinstall Tidewake Browser."),
            tw::platform::vbCritical, QStringLiteral("Tidewake III - Error"));
        return false;
    }
    // Runs on every call, also when the object already existed, so appPath and appVersion must be
    // filled in beforehand.
    m.libraryObject->Init(QStringLiteral("Tidewake Browser"), m.programName, m.appPath,
                          m.appVersion);
    return true;
}

}  // namespace tw::browser
